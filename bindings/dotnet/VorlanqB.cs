// The hand-written part of the .NET binding: the refusal exception, the
// records' text form, the whole-chain form of GetQuadPoints, and the check
// that names a library of another architecture. Everything that follows from
// the API description is in VorlanqB.Generated.cs.
// SPDX-License-Identifier: MIT
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;

namespace VorlanqB
{
    /// <summary>A call the library refuses, or one the binding refuses before the
    /// call because it would read or write out of bounds. Cause names the reason
    /// in the library's own words; Function names the export.</summary>
    public class VorlanqBRefusedException : ArgumentException
    {
        /// <summary>The refusal of a call of function for cause.</summary>
        public VorlanqBRefusedException(string function, string cause)
            : base(function + " refused: " + cause)
        {
            Function = function;
            Cause = cause;
        }

        /// <summary>The export that refused, or would have been refused.</summary>
        public string Function { get; }
        /// <summary>Why, in the library's words.</summary>
        public string Cause { get; }
    }

    public partial struct PointD
    {
        /// <summary>"(x, y)", each as the shortest text that reads back to the same double.</summary>
        public override string ToString()
        {
            return "(" + X.ToString("R", CultureInfo.InvariantCulture) + ", " +
                   Y.ToString("R", CultureInfo.InvariantCulture) + ")";
        }
    }

    public partial struct PointI
    {
        /// <summary>"(x, y)".</summary>
        public override string ToString()
        {
            return "(" + X.ToString(CultureInfo.InvariantCulture) + ", " +
                   Y.ToString(CultureInfo.InvariantCulture) + ")";
        }
    }

    public static unsafe partial class Vqb
    {
        // The largest length of a .NET array of structs (.NET Framework and later):
        // a count beyond it is refused rather than failing inside new[].
        const long MaxArrayLength = 0x7FEFFFFF;

        static VorlanqBRefusedException Refused(string function, string cause)
        {
            return new VorlanqBRefusedException(function, cause);
        }

        /// <summary>The whole chain: lastIndex is the index of its last point,
        /// chain.Length - 1, as every binding takes it (getQuadPoints takes the
        /// last index, not the count). A chain of an even number of points then
        /// reads one point past its end and is refused, never cut to its
        /// complete segments: pass lastIndex for those.</summary>
        public static PointD[] GetQuadPoints(PointI[] chain)
        {
            if (chain == null) throw new ArgumentNullException("chain");
            return GetQuadPoints(chain, chain.Length - 1);
        }
    }

    /// <summary>What kind of binary a file or a process is: "ELF" or "PE", 32 or
    /// 64 bits, and the machine ("x86", "x86-64", "arm", "aarch64", ...).</summary>
    public struct BinaryKind
    {
        /// <summary>A binary of the given format, bitness and machine.</summary>
        /// <param name="format">"ELF" or "PE"</param>
        /// <param name="bits">32 or 64</param>
        /// <param name="machine">"x86", "x86-64", "arm", "aarch64", ...</param>
        public BinaryKind(string format, int bits, string machine)
        {
            Format = format;
            Bits = bits;
            Machine = machine;
        }

        /// <summary>"ELF" or "PE".</summary>
        public string Format { get; }
        /// <summary>32 or 64.</summary>
        public int Bits { get; }
        /// <summary>The processor it is built for: "x86", "x86-64", "arm", "aarch64", ...</summary>
        public string Machine { get; }
    }

    /// <summary>Names the reason the library does not load when it is built for
    /// another architecture or system ("VorlanqB.dll is a 32-bit DLL for x86;
    /// this is a 64-bit x86-64 process: use the x64 build"). Native runs Check
    /// before its first call.</summary>
    public static class Loader
    {
        static readonly Dictionary<int, string> ElfMachines = new Dictionary<int, string>
        {
            { 3, "x86" }, { 62, "x86-64" }, { 40, "arm" }, { 183, "aarch64" }, { 243, "riscv" },
            { 8, "mips" }, { 20, "ppc" }, { 21, "ppc64" }, { 22, "s390x" },
        };
        static readonly Dictionary<int, string> PeMachines = new Dictionary<int, string>
        {
            { 0x14C, "x86" }, { 0x8664, "x86-64" }, { 0x1C4, "arm" }, { 0xAA64, "aarch64" },
        };

        static bool IsWindows
        {
            get { return Environment.OSVersion.Platform == PlatformID.Win32NT; }
        }

        /// <summary>The file names the runtime loads the library by here.</summary>
        public static string[] FileNames
        {
            get
            {
                if (IsWindows) return new[] { Native.Library + ".dll" };
                return new[] { "lib" + Native.Library + ".so.1", "lib" + Native.Library + ".so" };
            }
        }

        static byte[] Head(string path, int size)
        {
            try
            {
                using (var f = File.OpenRead(path))
                {
                    var b = new byte[size];
                    int n = 0, r;
                    while (n < size && (r = f.Read(b, n, size - n)) > 0) n += r;
                    Array.Resize(ref b, n);
                    return b;
                }
            }
            catch (Exception) { return new byte[0]; }
        }

        static int U16(byte[] b, int at, bool little)
        {
            return little ? b[at] | b[at + 1] << 8 : b[at] << 8 | b[at + 1];
        }

        /// <summary>The kind of the executable or library at path; null when it
        /// is neither an ELF nor a PE file.</summary>
        public static BinaryKind? KindOf(string path)
        {
            byte[] h = Head(path, 4096);
            if (h.Length >= 20 && h[0] == 0x7F && h[1] == (byte)'E' && h[2] == (byte)'L' && h[3] == (byte)'F')
            {
                if ((h[4] != 1 && h[4] != 2) || (h[5] != 1 && h[5] != 2)) return null;
                int machine = U16(h, 18, h[5] == 1);
                return new BinaryKind("ELF", h[4] == 1 ? 32 : 64, MachineName(ElfMachines, machine));
            }
            if (h.Length >= 0x40 && h[0] == (byte)'M' && h[1] == (byte)'Z')
            {
                int pe = h[0x3C] | h[0x3D] << 8 | h[0x3E] << 16 | h[0x3F] << 24;
                if (pe < 0 || h.Length < pe + 26 || h[pe] != (byte)'P' || h[pe + 1] != (byte)'E' || h[pe + 2] != 0 || h[pe + 3] != 0)
                    return null;
                int magic = U16(h, pe + 24, true);
                if (magic != 0x10B && magic != 0x20B) return null;
                return new BinaryKind("PE", magic == 0x10B ? 32 : 64, MachineName(PeMachines, U16(h, pe + 4, true)));
            }
            return null;
        }

        static string MachineName(Dictionary<int, string> names, int machine)
        {
            string name;
            return names.TryGetValue(machine, out name) ? name : "machine 0x" + machine.ToString("x", CultureInfo.InvariantCulture);
        }

        /// <summary>This process: on Linux the header of its own executable, on
        /// Windows its pointer size and PROCESSOR_ARCHITECTURE.</summary>
        public static BinaryKind ProcessKind()
        {
            if (!IsWindows)
            {
                BinaryKind? self = KindOf("/proc/self/exe");
                if (self.HasValue) return self.Value;
            }
            int bits = IntPtr.Size * 8;
            string arch = (Environment.GetEnvironmentVariable("PROCESSOR_ARCHITECTURE") ?? "").ToUpperInvariant();
            string machine = bits == 32 ? "x86" : arch == "ARM64" ? "aarch64" : "x86-64";
            return new BinaryKind(IsWindows ? "PE" : "ELF", bits, machine);
        }

        static string BuildFor(BinaryKind process)
        {
            if (process.Format == "PE") return process.Machine == "x86" ? "32-bit (x86)" : process.Machine == "x86-64" ? "x64" : process.Machine;
            return process.Machine == "x86-64" ? "x86_64" : process.Machine;
        }

        /// <summary>Why the library file at path cannot load into this process
        /// for its architecture or system, in words; null when its header fits
        /// the process, or cannot be read.</summary>
        public static string ArchitectureProblem(string path) { return ArchitectureProblem(path, ProcessKind()); }

        /// <summary>The same for a process of the given kind.</summary>
        public static string ArchitectureProblem(string path, BinaryKind process)
        {
            string name = Path.GetFileName(path);
            BinaryKind? kind = KindOf(path);
            if (!kind.HasValue)
            {
                byte[] h = Head(path, 4);
                bool elf = h.Length == 4 && h[0] == 0x7F && h[1] == (byte)'E' && h[2] == (byte)'L' && h[3] == (byte)'F';
                bool mz = h.Length >= 2 && h[0] == (byte)'M' && h[1] == (byte)'Z';
                return h.Length > 0 && !elf && !mz ? name + " is not a shared library (no ELF or PE header)" : null;
            }
            BinaryKind k = kind.Value;
            string what = k.Bits + "-bit " + (k.Format == "PE" ? "DLL" : "ELF library") + " for " + k.Machine;
            string self = "this is a " + process.Bits + "-bit " + process.Machine + " process";
            if (k.Format != process.Format)
                return name + " is a " + what + ", a " + (k.Format == "PE" ? "Windows" : "Linux") + " build; " + self +
                       " on " + (process.Format == "PE" ? "Windows" : "Linux") + ": use the " + BuildFor(process) + " build";
            if (k.Bits == process.Bits && k.Machine == process.Machine) return null;
            return name + " is a " + what + "; " + self + ": use the " + BuildFor(process) + " build";
        }

        /// <summary>The places the runtime looks for the library, in its order:
        /// the binding's and the application's directories, the current
        /// directory, then PATH (Windows) or LD_LIBRARY_PATH and the usual
        /// library directories.</summary>
        public static IEnumerable<string> Candidates()
        {
            var dirs = new List<string>();
            try { dirs.Add(Path.GetDirectoryName(typeof(Loader).Assembly.Location)); } catch (Exception) { }
            dirs.Add(AppDomain.CurrentDomain.BaseDirectory);
            dirs.Add(Environment.CurrentDirectory);
            string list = Environment.GetEnvironmentVariable(IsWindows ? "PATH" : "LD_LIBRARY_PATH");
            if (list != null) dirs.AddRange(list.Split(Path.PathSeparator));
            if (!IsWindows) dirs.AddRange(new[] { "/usr/local/lib", "/usr/lib", "/lib", "/usr/lib64", "/lib64" });
            var seen = new HashSet<string>();
            foreach (string d in dirs)
            {
                if (string.IsNullOrEmpty(d)) continue;
                foreach (string n in FileNames)
                {
                    string p;
                    try { p = Path.GetFullPath(Path.Combine(d, n)); } catch (Exception) { continue; }
                    if (seen.Add(p) && File.Exists(p)) yield return p;
                }
            }
        }

        /// <summary>Loads the library with one call (reorientLast). When that
        /// fails and a library file among the candidates is built for another
        /// architecture or system, the exception thrown (of the runtime's own
        /// type, its exception inside) names it. Any other failure is left to
        /// the call that meets it, with the runtime's own exception, as
        /// before. Every call of Native checks once (Ensure), so the caller of
        /// the first call meets this exception itself.</summary>
        public static void Check()
        {
            try
            {
                Native.Imports.reorientLast(0);
            }
            catch (DllNotFoundException e)
            {
                string why = Diagnose();
                if (why != null) throw new DllNotFoundException(why, e);
            }
            catch (BadImageFormatException e)
            {
                string why = Diagnose();
                if (why != null) throw new BadImageFormatException(why, e);
            }
        }

        static volatile bool checkedOnce;

        // Check until it passes: each call of Native runs this first. A
        // failure Check leaves to the runtime is met by the call itself.
        internal static void Ensure()
        {
            if (checkedOnce) return;
            Check();
            checkedOnce = true;
        }

        static string Diagnose()
        {
            foreach (string p in Candidates())
            {
                string why = ArchitectureProblem(p);
                if (why != null) return why + " (" + p + ")";
            }
            return null;
        }
    }
}
