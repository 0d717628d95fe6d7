// Tests of the .NET binding against the built library: the records' layout,
// the raw declarations, worked figures through the friendly methods, refusals
// and their causes, biases, in-place writes, and random calls compared bit for
// bit with the raw exports called on arrays sized by hand.
//
//   mono VorlanqB.Tests.exe <src/exports.txt> <rule table> [seed] [call results]
//
// The rule table is what generate.py --rule-table writes: the description's
// rules evaluated by api/vqbapi.py over a grid of ints. The call results are
// what tests/calls/run_calls.py writes: the shared call table run through the
// C exports, which every friendly method must reproduce, bits and causes.
//
// The last line is "N passed, M failed"; the exit code is 1 when M > 0.
// SPDX-License-Identifier: MIT
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.InteropServices;
using VorlanqB;

static unsafe class Tests
{
    static int passed, failed;

    static void Check(bool ok, string what)
    {
        if (ok) { passed++; return; }
        failed++;
        Console.WriteLine("FAIL: " + what);
    }

    static bool Same(double a, double b)
    {
        return BitConverter.DoubleToInt64Bits(a) == BitConverter.DoubleToInt64Bits(b);
    }

    static bool Same(PointD a, PointD b) { return Same(a.X, b.X) && Same(a.Y, b.Y); }

    static string Show(PointD[] p) { return p == null ? "null" : string.Join(" ", p.Select(q => q.ToString())); }

    static PointD P(double x, double y) { return new PointD(x, y); }

    static PointD[] Ps(params double[] xy)
    {
        var r = new PointD[xy.Length / 2];
        for (int i = 0; i < r.Length; i++) r[i] = new PointD(xy[2 * i], xy[2 * i + 1]);
        return r;
    }

    // A NaN whose payload no computation produces: an entry that still holds it
    // was not written.
    static readonly double Canary = BitConverter.Int64BitsToDouble(0x7FF4DEADBEEF0001);

    static PointD[] Guarded(int n)
    {
        var r = new PointD[n];
        for (int i = 0; i < n; i++) r[i] = new PointD(Canary, Canary);
        return r;
    }

    static bool Untouched(PointD[] a, int from, int to)
    {
        for (int i = from; i < to; i++)
            if (!Same(a[i].X, Canary) || !Same(a[i].Y, Canary)) return false;
        return true;
    }

    static void Run(string name, Action test)
    {
        try { test(); }
        catch (Exception e) { Check(false, name + " threw " + e.GetType().Name + ": " + e.Message); }
    }

    static int Main(string[] args)
    {
        if (args.Length == 1 && args[0] == "--probe")
        {
            // One call in a process of its own: what a host sees of a library
            // that does not load (the architecture test starts this).
            // Twice: the second call must meet the same exception, not one
            // the runtime keeps from the first.
            for (int k = 0; k < 2; k++)
            {
                try { Console.WriteLine("loaded: " + Vqb.ReorientLast(0)); }
                catch (Exception e) { Console.WriteLine(e.GetType().Name + ": " + e.Message); }
            }
            return 0;
        }
        if (args.Length < 2)
        {
            Console.WriteLine("usage: VorlanqB.Tests.exe <src/exports.txt> <rule table> [seed]");
            return 2;
        }
        int seed = args.Length > 2 ? int.Parse(args[2]) : 20261231;
        string callResults = args.Length > 3 ? args[3] : null;
        Run("layout", Layout);
        Run("declarations", () => Declarations(args[0]));
        Run("rules", () => RulesTable(args[1]));
        Run("worked figures, bits", WorkedExact);
        Run("worked figures, trigonometry", WorkedTrig);
        Run("values", Values);
        Run("refusals", Refusals);
        Run("biases", Biases);
        Run("in place", InPlace);
        Run("chain", Chain);
        Run("differential", () => Differential(seed, 4000));
        Run("NaN inputs", NaNInputs);
        Run("architecture", Architecture);
        Run("architecture, a host's view", ArchitectureInAHost);
        if (callResults != null) Run("shared call table", () => SharedTable(callResults));
        Console.WriteLine(passed + " passed, " + failed + " failed");
        return failed == 0 ? 0 : 1;
    }

    // ---- Layout and declarations --------------------------------------------

    static void Layout()
    {
        foreach (var row in Description.RecordFields)
        {
            Type t = typeof(PointD).Assembly.GetType("VorlanqB." + row[0]);
            Check(t != null && Marshal.SizeOf(t) == int.Parse(row[2]), row[0] + " is " + row[2] + " bytes");
            Check(t != null && (int)Marshal.OffsetOf(t, row[1]) == int.Parse(row[3]),
                  row[0] + "." + row[1] + " at offset " + row[3]);
        }
        // The in-place path hands the managed array itself to the library, so the
        // managed size must be the native one too.
        Check(sizeof(PointD) == 16 && sizeof(PointI) == 8, "managed sizes 16 and 8");
    }

    static void Declarations(string exportsFile)
    {
        var exports = File.ReadAllLines(exportsFile).Select(l => l.Trim()).Where(l => l.Length > 0).ToArray();
        Check(exports.SequenceEqual(Description.Exports), "the description lists the export table's names in order");
        var imports = typeof(Native).GetNestedType("Imports", BindingFlags.NonPublic);
        Check(imports != null, "Native.Imports holds the declarations");
        if (imports == null) return;
        var methods = imports.GetMethods(BindingFlags.NonPublic | BindingFlags.Static)
            .Where(m => (m.Attributes & MethodAttributes.PinvokeImpl) != 0).ToArray();
        Check(methods.Select(m => m.Name).OrderBy(n => n, StringComparer.Ordinal)
                  .SequenceEqual(exports.OrderBy(n => n, StringComparer.Ordinal)),
              "Native.Imports declares exactly the " + exports.Length + " exports");
        var calls = typeof(Native).GetMethods(BindingFlags.Public | BindingFlags.Static)
            .Where(m => m.DeclaringType == typeof(Native)).ToArray();
        Check(calls.Select(m => m.Name).OrderBy(n => n, StringComparer.Ordinal)
                  .SequenceEqual(exports.OrderBy(n => n, StringComparer.Ordinal)),
              "Native calls exactly the " + exports.Length + " exports");
        foreach (var c in calls)
        {
            var m = methods.FirstOrDefault(d => d.Name == c.Name);
            Check(m != null && m.ReturnType == c.ReturnType &&
                  m.GetParameters().Select(p => p.ParameterType).SequenceEqual(c.GetParameters().Select(p => p.ParameterType)),
                  "Native." + c.Name + " takes and returns what its declaration does");
        }
        foreach (var m in methods)
        {
            var dll = (DllImportAttribute)m.GetCustomAttributes(typeof(DllImportAttribute), false).Single();
            Check(dll.Value == "VorlanqB" && dll.CallingConvention == CallingConvention.Cdecl,
                  m.Name + ": DllImport(\"VorlanqB\"), cdecl");
            var marshal = m.ReturnParameter.GetCustomAttributes(typeof(MarshalAsAttribute), false)
                .Cast<MarshalAsAttribute>().SingleOrDefault();
            if (m.ReturnType == typeof(bool))
                Check(marshal != null && marshal.Value == UnmanagedType.U1, m.Name + ": bool result marshalled as U1");
            else
                Check(marshal == null, m.Name + ": no marshalling on a " + m.ReturnType.Name + " result");
            foreach (var p in m.GetParameters())
                Check(p.ParameterType.IsPointer || p.ParameterType.IsValueType,
                      m.Name + "." + p.Name + " is a pointer or a value, never a marshalled array");
        }
    }

    // The generated C# rules against the description's own evaluation: an
    // operator printed with the wrong precedence, an int that overflows where
    // the rule means 64 bits, a case out of order.
    static void RulesTable(string file)
    {
        int rows = 0, wrong = 0;
        foreach (var line in File.ReadLines(file))
        {
            var f = line.Split('\t');
            var m = typeof(Rules).GetMethod(f[0]);
            object[] a = f[1].Split(' ').Select(v => (object)long.Parse(v)).ToArray();
            object got = m == null ? "no such rule" : m.Invoke(null, a);
            string shown = got == null ? "-" : got.ToString();
            rows++;
            if (shown != f[2] && wrong++ < 5) Console.WriteLine("  " + f[0] + "(" + f[1] + "): " + shown + ", want " + f[2]);
        }
        Check(rows > 1000 && wrong == 0, "Rules agree with the description on " + rows + " cases (" + wrong + " differ)");
    }

    // ---- Worked figures -----------------------------------------------------

    struct Figure
    {
        public string Name;
        public Func<PointD[]> Call;
        public PointD[] Want;
        public double Tolerance;   // 0: the bits
        public string Catches;
    }

    static Figure F(string name, Func<PointD[]> call, PointD[] want, string catches, double tolerance = 0)
    {
        return new Figure { Name = name, Call = call, Want = want, Catches = catches, Tolerance = tolerance };
    }

    static void CheckFigures(Figure[] rows)
    {
        foreach (var r in rows)
        {
            PointD[] got;
            try { got = r.Call(); }
            catch (Exception e) { Check(false, r.Name + " threw " + e.Message + " (" + r.Catches + ")"); continue; }
            bool ok = got.Length == r.Want.Length;
            for (int i = 0; ok && i < got.Length; i++)
                ok = r.Tolerance == 0 ? Same(got[i], r.Want[i])
                   : Math.Abs(got[i].X - r.Want[i].X) <= r.Tolerance && Math.Abs(got[i].Y - r.Want[i].Y) <= r.Tolerance;
            Check(ok, r.Name + ": got " + Show(got) + ", want " + Show(r.Want) + " (" + r.Catches + ")");
        }
    }

    static readonly PointD[] Elbow = Ps(0, 0, 10, 0, 10, 10);
    static readonly PointI[] Arch = { new PointI(0, 0), new PointI(3, 4), new PointI(6, 0) };

    static void WorkedExact()
    {
        CheckFigures(new[]
        {
            F("plotStraight (0,0)-(100,200) count 4", () => Vqb.PlotStraight(4, 0, 0, 100, 200),
              Ps(0, 0, 25, 50, 50, 100, 75, 150), "the end point produced, or positions i / (count - 1)"),
            F("plotStraight bias 50 in slot 1", () => Vqb.PlotStraight(4, 0, 0, 100, 200, SpacingProfile.Uniform, new double[] { 0, 50 }),
              Ps(0, 0, 62.5, 125, 50, 100, 75, 150), "bias dropped or put in another slot"),
            F("plotQuad count 3", () => Vqb.PlotQuad(3, 0, 0, 50, 100, 100, 0),
              Ps(0, 0, 33, 44.22, 66, 44.88), "the profile or a parameter passed in the wrong place"),
            F("plotCubic count 4", () => Vqb.PlotCubic(4, 0, 0, 0, 100, 100, 100, 100, 0),
              Ps(0, 0, 15.625, 56.25, 50, 75, 84.375, 56.25), "control points swapped"),
            F("plotEllipse 0..360 count 4", () => Vqb.PlotEllipse(4, 100, 50, 0, 360),
              Ps(200, 50, 100, 0, 0, 50, 99, 100), "radii or angles in the wrong place"),
            F("plotList elbow count 4", () => Vqb.PlotList(Elbow, 4),
              Ps(0, 0, 5, 0, 10, 0, 9.999999999999998, 5), "path length or pointer passed wrongly"),
            F("plotList biases 100 100", () => Vqb.PlotList(Ps(0, 0, 100, 0, 100, 100), 2, SpacingProfile.Uniform, new double[] { 100, 100 }),
              Ps(99.99999999999999, 100, 99.99999999999999, 100), "biases not written into the slots"),
            F("plotList bias -200 in slot 1", () => Vqb.PlotList(Ps(0, 0, 10, 0), 2, SpacingProfile.Uniform, new double[] { 0, -200 }),
              Ps(0, 0, -5, 0), "a negative bias clamped on the way"),
            F("plotQuads count 4", () => Vqb.PlotQuads(Ps(0, 0, 60, 0, 60, 80, 120, 80, 120, 160), 4),
              Ps(0, 0, 45, 20, 60, 80, 105, 100), "the path sampler's profile parameter misplaced"),
            F("plotCurves count 4", () => Vqb.PlotCurves(Ps(0, 0, 0, 80, 60, 80, 60, 0), 4),
              Ps(0, 0, 9.375, 45, 30, 60, 50.625, 45), "the path sampler's profile parameter misplaced"),
            F("plotStraightPoints both ends", () => Vqb.PlotStraightPoints(0, 0, 100, 50, 4, false, true, true),
              Ps(0, 0, 25, 12.5, 50, 25, 75, 37.5), "include flags swapped with accelerate"),
            F("plotStraightPoints accelerated", () => Vqb.PlotStraightPoints(0, 0, 100, 50, 4, true, true, true),
              Ps(0, 0, 10, 5, 30, 15, 60, 30), "accelerate not passed"),
            F("plotStraightPoints no ends", () => Vqb.PlotStraightPoints(0, 0, 100, 50, 4, false, false, false),
              Ps(25, 12.5, 50, 25), "count - 2 not the size"),
            F("plotStraightPoints count 1, first", () => Vqb.PlotStraightPoints(7, 9, 100, 50, 1, false, true, false),
              Ps(7, 9), "count 1 sized by includeLast"),
            F("plotStraightPoints count 1, last only", () => Vqb.PlotStraightPoints(7, 9, 100, 50, 1, false, false, true),
              Ps(), "count 1 sized by includeLast"),
            F("plotQuadPoints count 4", () => Vqb.PlotQuadPoints(0, 0, 50, 100, 100, 0, 4, false),
              Ps(0, 0, 25, 37.5, 50, 50, 75, 37.5), "the ignored position not hidden"),
            F("plotCubicPoints count 4", () => Vqb.PlotCubicPoints(0, 0, 0, 100, 100, 100, 100, 0, 4, false),
              Ps(0, 0, 15.625, 56.25, 50, 75, 84.375, 56.25), "control points swapped"),
            F("plotEllipsePoints step 90 count 5", () => Vqb.PlotEllipsePoints(100, 50, 0, 5, false, false, 90f, 0),
              Ps(200, 50, 100, 0, 0, 50, 99, 100, 200, 51), "the float step angle passed as an int"),
            F("plotEllipsePoints reversed", () => Vqb.PlotEllipsePoints(100, 50, 0, 5, false, true, 90f, 0),
              Ps(200, 50, 100, 100, 0, 51, 99, 0, 200, 50), "reverse and accelerate swapped"),
            F("plotEllipsePoints accelerated sweep 90", () => Vqb.PlotEllipsePoints(100, 50, 0, 4, true, false, 0f, 90),
              Ps(200, 50, 196, 38, 170, 15, 100, 0), "sweep not passed last"),
            F("getRoundRectPoints 10,20,200,100", () => Vqb.GetRoundRectPoints(10, 20, 200, 100),
              Ps(40, 20, 180, 20, 206, 20, 210, 22, 210, 35, 210, 105, 210, 118, 206, 120, 180, 120,
                 40, 120, 14, 120, 10, 118, 10, 105, 10, 35, 10, 22, 14, 20, 40, 20),
              "width passed in the ignored fourth place"),
            F("getQuadPoints whole chain, first and sixth", () => { var q = Vqb.GetQuadPoints(Arch); return new[] { q[0], q[5], P(q.Length, 0) }; },
              Ps(0, 0, 3, 2, 10, 0), "last index passed as the count"),
        });
    }

    static void WorkedTrig()
    {
        // Points from the platform's sin and cos, given to one or four decimals.
        const double d1 = 0.05, d4 = 5.1e-5;
        CheckFigures(new[]
        {
            F("plotQuadPoints accelerated", () => Vqb.PlotQuadPoints(0, 0, 50, 100, 100, 0, 4, true),
              Ps(0, 0, 16, 26.88, 50, 50, 100, 0), "accelerate not passed", 1e-12),
            F("plotRectanglePoints square", () => Vqb.PlotRectanglePoints(100, 100, 45, 0, 360, true),
              Ps(0, 0, 50, 0, 100, 0, 100, 50, 100, 100, 50, 100, 0, 100, 0, 50, 0, 0), "width or step misplaced", 1e-9),
            F("plotRectanglePoints 350..10", () => Vqb.PlotRectanglePoints(200, 100, 10, 350, 10, true),
              Ps(0, 18.8217, 0, 0, 15.7642, 0), "span not wrapped", d4),
            F("plotRectanglePoints counter-clockwise 0..360 (first two)", () => Vqb.PlotRectanglePoints(200, 100, 10, 0, 360, false).Take(2).ToArray(),
              Ps(0, 0, 0, 18.8217), "clockwise flag inverted", d4),
            F("getPolyPoints square", () => Vqb.GetPolyPoints(0, 0, 4, 0, 100),
              Ps(100, 0, 0, -100, -100, 0, 0, 100, 100, 0), "radius and start angle swapped", 1e-12),
            F("getStarPoints 4 tips from 90", () => Vqb.GetStarPoints(0, 0, 4, 90, 40, 100),
              Ps(0, -100, -28.3, -28.3, -100, 0, -28.3, 28.3, 0, 100, 28.3, 28.3, 100, 0, 28.3, -28.3, 0, -100),
              "inner and outer radius swapped", d1),
            F("getGearPoints worked example, 22 points", () =>
              {
                  var g = Vqb.GetGearPoints(0, 0, 4, 0, 50, 100, 4, 0);
                  return g.Length == 22 ? g.Take(9).Concat(g.Skip(16)).ToArray() : g;
              },
              Ps(100, 0, 46.2, -19.1, 35.4, -35.4, 38.3, -92.4, 0, -100, -19.1, -46.2, -35.4, -35.4, -92.4, -38.3, -100, 0,
                 100, 0, 16, 0, 0, -16, -16, 0, 0, 16, 16, 0),
              "the hub ring not counted, or hub radius 0 not replaced by 50 / 3", d1),
            F("getBurstPoints worked example, 17 points", () =>
              {
                  var b = Vqb.GetBurstPoints(0, 0, 4, 0, 50, 100);
                  return b.Length == 17 ? b.Take(9).Concat(b.Skip(16)).ToArray() : b;
              },
              Ps(100, 0, 50, -20.7, 35.4, -35.4, 20.7, -50, 0, -100, -20.7, -50, -35.4, -35.4, -50, -20.7, -100, 0, 100, 0),
              "4 spikes + 1 not the size", d1),
        });
    }

    static void Values()
    {
        Check(Same(Vqb.GetCom1Quad(P(0, 0), P(3, 4), P(3, 0)), 5), "getCom1Quad (0,0),(3,4),(3,0) is 5");
        Check(Same(Vqb.GetCom1Cubic(P(0, 0), P(1, 0), P(2, 0), P(3, 8)), Math.Sqrt(73)), "getCom1Cubic height from the fourth point");
        Check(Same(Vqb.GetCom1Cubic(P(0, 0), P(10, 0), P(10, 10), P(0, 10)), Math.Sqrt(200)), "getCom1Cubic square box");
        Check(Same(Vqb.GetQPoint(5, 10, 10, P(0, 0), P(50, 100), P(100, 0)), P(50, 50)), "getQPoint at parameter 0.5");
        Check(Same(Vqb.GetQPoint(10.9, 100, 100, P(0, 0), P(50, 100), P(100, 0)), P(10, 18)), "getQPoint truncates 10.9 to 10");
        // Local percentage (5 - 0) / 10 * 100 = 50: the cubic at one half.
        Check(Same(Vqb.GetCPoint(5, 10, 10, P(0, 0), P(0, 100), P(100, 100), P(100, 0)), P(50, 75)), "getCPoint at parameter 0.5");
        Check(Vqb.CalcQuadPoints(Arch) == 10, "calcQuadPoints of the arch is 10");
        Check(Vqb.CalcQuadPoints(Arch.Take(2).ToArray()) == 5, "calcQuadPoints of one leg is its length");
        Check(Vqb.CalcQuadPoints(new PointI[0]) == 0 && Vqb.CalcQuadPoints(Arch.Take(1).ToArray()) == 0, "calcQuadPoints of 0 or 1 points is 0");
        int[,] burst = { { 3, 50, 100, 86 }, { 8, 40, 100, 64 }, { 5, 100, 100, 61 }, { 1, 50, 100, 150 },
                         { 2, 30, 40, 50 }, { -4, 50, 100, 73 }, { 4, 50, 100, 73 } };
        for (int i = 0; i < burst.GetLength(0); i++)
            Check(Vqb.CalcBurstPoints(burst[i, 0], burst[i, 1], burst[i, 2]) == burst[i, 3],
                  "calcBurstPoints(" + burst[i, 0] + ", " + burst[i, 1] + ", " + burst[i, 2] + ") is " + burst[i, 3]);
        int[] from = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 100, -1 }, to = { 4, 5, 6, 7, 0, 1, 2, 3, 3, 3, 3 };
        for (int i = 0; i < from.Length; i++)
            Check(Vqb.ReorientLast(from[i]) == to[i], "reorientLast(" + from[i] + ") is " + to[i]);
        Check(Vqb.GetPointsStar(5).SequenceEqual(new[] { 0, 1, 2, 3, 4 }), "getPointsStar 5 is 0..4");
        Check(Vqb.GetPointsStar(0).Length == 0 && Vqb.GetPointsStar(-3).Length == 0, "getPointsStar 0 and -3 write nothing");
        Check(Vqb.PlotStraight(0, 0, 0, 1, 1).Length == 0, "count 0 is an empty array, not a refusal");
    }

    // ---- Refusals -------------------------------------------------------------

    struct Refusal
    {
        public string Function, Cause;
        public Action<PointD[]> Call;   // into a guarded array of 32, which must stay untouched
    }

    static Refusal R(string function, string cause, Action<PointD[]> call)
    {
        return new Refusal { Function = function, Cause = cause, Call = call };
    }

    static void Refusals()
    {
        var path = Ps(0, 0, 10, 0, 10, 10);
        var rows = new[]
        {
            R("plotStraight", "count is negative", b => Vqb.PlotStraight(-1, 0, 0, 1, 1)),
            R("plotStraight", "count is above VQB_MAX_SAMPLES (2^29 - 1)", b => Vqb.PlotStraight(b, 0, Limits.MaxSamples + 1, 0, 0, 1, 1)),
            R("plotQuad", "profile is above 3", b => Vqb.PlotQuad(b, 0, 4, 0, 0, 1, 1, 2, 2, (SpacingProfile)4)),
            R("plotEllipse", "count is negative", b => Vqb.PlotEllipse(b, 0, -5, 10, 10, 0, 90)),
            R("plotList", "count is negative", b => Vqb.PlotList(path, b, 0, -1)),
            R("plotCurves", "profile is above 3", b => Vqb.PlotCurves(path, 4, (SpacingProfile)9)),
            R("plotList", "pathCount is negative", b => { fixed (PointD* p = path) fixed (PointD* s = b) Vqb.PlotList(p, -1, s, b.Length, 4); }),
            R("plotQuads", "pathCount is above VQB_MAX_PATH_POINTS (2^28 - 1)",
              b => { fixed (PointD* p = path) fixed (PointD* s = b) Vqb.PlotQuads(p, Limits.MaxPathPoints + 1, s, b.Length, 4); }),
            R("plotStraightPoints", "an accelerated walk with count below -1", b => Vqb.PlotStraightPoints(b, 0, 0, 0, 9, 9, -2, true, true, true)),
            R("plotStraightPoints", "an accelerated walk with count + 1 above VQB_MAX_SAMPLES", b => Vqb.PlotStraightPoints(0, 0, 9, 9, Limits.MaxSamples, true, true, true)),
            R("plotQuadPoints", "an accelerated walk with a negative count", b => Vqb.PlotQuadPoints(b, 0, 0, 0, 5, 5, 9, 9, -1, true)),
            R("plotEllipsePoints", "an accelerated walk with count above VQB_MAX_SAMPLES", b => Vqb.PlotEllipsePoints(10, 10, 0, Limits.MaxSamples + 1, true, false, 1f, 90)),
            R("plotRectanglePoints", "step is below 1", b => Vqb.PlotRectanglePoints(b, 0, 200, 100, 0, 0, 360, true)),
            R("getPolyPoints", "fewer than 3 corners", b => Vqb.GetPolyPoints(b, 0, 0, 0, 2, 0, 100)),
            R("getStarPoints", "fewer than 3 corners", b => Vqb.GetStarPoints(b, 0, 0, 0, 1, 0, 40, 100)),
            R("getGearPoints", "fewer than 3 corners", b => Vqb.GetGearPoints(b, 0, 0, 0, 0, 0, 50, 100, 4, 0)),
            R("getBurstPoints", "fewer than 3 corners", b => Vqb.GetBurstPoints(b, 0, 0, 0, -5, 0, 50, 100)),
            R("getRoundRectPoints", "width is below 10", b => Vqb.GetRoundRectPoints(b, 0, 10, 20, 9, 100)),
            R("getRoundRectPoints", "height is below 10", b => Vqb.GetRoundRectPoints(10, 20, 200, -4)),
            // The binding's own refusals: reading or writing out of bounds.
            R("getQuadPoints", "chain holds 3 points, fewer than the 5 it reads", b => Vqb.GetQuadPoints(Arch, b, 0, 3)),
            R("plotStraight", "biases holds 3 entries, more than the 2 points written",
              b => Vqb.PlotStraight(2, 0, 0, 1, 1, SpacingProfile.Uniform, new double[3])),
            R("plotStraight", "slots has room for 2 entries, fewer than the 4 written", b => Vqb.PlotStraight(b, 30, 4, 0, 0, 1, 1)),
            R("getGearPoints", "points has room for 32 entries, fewer than the 33 written", b => Vqb.GetGearPoints(b, 0, 0, 0, 8, 0, 50, 100, 0, 0)),
            R("getPointsStar", "indices has room for 4 entries, fewer than the 5 written", b => Vqb.GetPointsStar(new int[4], 0, 5)),
            R("getGearPoints", "4294967297 entries are more than one array holds", b => Vqb.GetGearPoints(0, 0, 1 << 30, 0, 5, 10, 0, 0)),
        };
        foreach (var r in rows)
        {
            var buffer = Guarded(32);
            string what = r.Function + " refusing with \"" + r.Cause + "\"";
            try
            {
                r.Call(buffer);
                Check(false, what + ": no exception");
            }
            catch (VorlanqBRefusedException e)
            {
                Check(e.Function == r.Function && e.Cause == r.Cause && e.Message == r.Function + " refused: " + r.Cause && e is ArgumentException,
                      what + ": got " + e.Function + " / " + e.Cause);
            }
            Check(Untouched(buffer, 0, buffer.Length), what + ": the buffer is untouched");
        }
        // The library's own refusal, for a cause no argument rule names: the
        // capacity ran out. The points written up to then stay.
        var room = Guarded(10);
        try
        {
            Vqb.GetQuadPoints(Arch, room, 1, 2);
            Check(false, "getQuadPoints into 9 entries: no exception");
        }
        catch (VorlanqBRefusedException e)
        {
            Check(e.Cause == "capacity points are written and one more is due", "getQuadPoints out of room: " + e.Cause);
        }
        var whole = Vqb.GetQuadPoints(Arch, 2);
        Check(Untouched(room, 0, 1) && Enumerable.Range(0, 9).All(i => Same(room[1 + i], whole[i])),
              "getQuadPoints out of room keeps its first 9 points, in place from the offset");
        Check(Throws<ArgumentOutOfRangeException>(() => Vqb.PlotStraight(new PointD[4], 5, 1, 0, 0, 1, 1)), "an offset past the end");
        Check(Throws<ArgumentNullException>(() => Vqb.PlotList(null, 4)), "a null path");
    }

    static bool Throws<T>(Action a) where T : Exception
    {
        try { a(); } catch (T) { return true; } catch (Exception) { return false; }
        return false;
    }

    // ---- Biases and slots ---------------------------------------------------

    static void Biases()
    {
        // Fewer biases than points: the rest are 0.
        CheckFigures(new[]
        {
            F("short bias list", () => Vqb.PlotStraight(4, 0, 0, 100, 200, SpacingProfile.Uniform, new double[] { 0, 50 }),
              Ps(0, 0, 62.5, 125, 50, 100, 75, 150), "slots after the biases not zeroed"),
            F("a full bias list", () => Vqb.PlotStraight(4, 0, 0, 100, 200, SpacingProfile.Uniform, new double[] { 0, 0, 0, 100 }),
              Ps(0, 0, 25, 50, 50, 100, 100, 200), "the last bias not passed"),
            // The stepped plotters read a bias as a part of one step: 50 is half a step.
            F("plotQuadPoints bias 50 in slot 0", () => Vqb.PlotQuadPoints(0, 0, 50, 100, 100, 0, 4, false, new double[] { 50 }),
              Ps(12, 21.12, 25, 37.5, 50, 50, 75, 37.5), "biases not passed to the stepped plotters", 1e-12),
        });
        // The returning form zeroes its slots: the same call twice gives the same bits.
        var a = Vqb.PlotStraight(4, 0, 0, 100, 200);
        var b = Vqb.PlotStraight(4, 0, 0, 100, 200);
        Check(a.Zip(b, Same).All(x => x), "the returning form gives the same bits twice");
        // Passed again unchanged, an in-place array reads the last call's x as biases:
        // positions 0, 25, 50, 75 with biases 0, 25, 50, 75 give 0, 43.75, 75, 93.75.
        var slots = new PointD[4];
        Vqb.PlotStraight(slots, 0, 4, 0, 0, 100, 200);
        Vqb.PlotStraight(slots, 0, 4, 0, 0, 100, 200);
        Check(slots.Zip(Ps(0, 0, 43.75, 87.5, 75, 150, 93.75, 187.5), Same).All(x => x),
              "an in-place array passed again reads its x as biases: " + Show(slots));
    }

    static void InPlace()
    {
        // Written from the offset, nothing before or after it.
        var buffer = Guarded(7);
        for (int i = 2; i < 6; i++) buffer[i].X = 0;
        int n = Vqb.PlotStraight(buffer, 2, 4, 0, 0, 100, 200);
        Check(n == 4 && Untouched(buffer, 0, 2) && Untouched(buffer, 6, 7) &&
              buffer.Skip(2).Take(4).Zip(Ps(0, 0, 25, 50, 50, 100, 75, 150), Same).All(x => x),
              "in place from offset 2: " + Show(buffer));
        // One array as path and slots: as if the path had been copied first, with
        // the path's x read as the biases.
        var shared = (PointD[])Elbow.Clone();
        Vqb.PlotList(shared, shared, 0, 3);
        var copied = Vqb.PlotList(Elbow, 3, SpacingProfile.Uniform, Elbow.Select(p => p.X).ToArray());
        Check(shared.Zip(copied, Same).All(x => x), "path and slots one array: " + Show(shared) + " vs " + Show(copied));
        // The pointer form over pinned memory.
        var path = Ps(0, 0, 10, 0, 10, 10);
        var outp = new PointD[4];
        var hp = GCHandle.Alloc(path, GCHandleType.Pinned);
        var ho = GCHandle.Alloc(outp, GCHandleType.Pinned);
        try
        {
            n = Vqb.PlotList((PointD*)hp.AddrOfPinnedObject(), path.Length, (PointD*)ho.AddrOfPinnedObject(), outp.Length, 4);
        }
        finally { hp.Free(); ho.Free(); }
        Check(n == 4 && outp.Zip(Ps(0, 0, 5, 0, 10, 0, 9.999999999999998, 5), Same).All(x => x), "pointer form: " + Show(outp));
        var idx = new int[7];
        n = Vqb.GetPointsStar(idx, 2, 5);
        Check(n == 5 && idx.SequenceEqual(new[] { 0, 0, 0, 1, 2, 3, 4 }), "getPointsStar in place from offset 2");
        // An exact fit at the very end of an array, and an empty call on an empty array.
        buffer = Guarded(21);
        Check(Vqb.GetGearPoints(buffer, 4, 0, 0, 4, 0, 50, 100, 0, 0) == 17 && Untouched(buffer, 0, 4), "gear in the last 17 entries");
        Check(Vqb.PlotStraight(new PointD[0], 0, 0, 0, 0, 1, 1) == 0, "count 0 into an empty array");
    }

    static void Chain()
    {
        var q = Vqb.GetQuadPoints(Arch, 2);
        Check(q.Length == 10 && Same(q[5], P(3, 2)), "getQuadPoints lastIndex 2 writes 10, the sixth (3, 2)");
        // An odd last index reads one point past it: lastIndex 3 needs 5 points,
        // so the whole of a 4-point chain is an argument error everywhere.
        var four = Arch.Concat(new[] { new PointI(9, 4) }).ToArray();
        var five = four.Concat(new[] { new PointI(12, 0) }).ToArray();
        Check(Vqb.GetQuadPoints(five, 3).Length == 20 && Vqb.GetQuadPoints(five).Length == 20, "lastIndex 3 of 5 points, and the whole 5-point chain");
        Check(Throws<VorlanqBRefusedException>(() => Vqb.GetQuadPoints(four)), "the whole of a 4-point chain (lastIndex 3) reads past its end");
        Check(Throws<VorlanqBRefusedException>(() => Vqb.GetQuadPoints(four, 3)), "lastIndex 3 of a 4-point chain reads past its end");
        Check(Vqb.GetQuadPoints(four, 0).Length == 0, "lastIndex 0 reads nothing and writes nothing");
    }

    // ---- Random calls against the raw exports -----------------------------------

    delegate bool RawCall(PointD* buffer);

    class Case
    {
        public string Name;
        public Func<PointD[]> Friendly;
        public RawCall Raw;
        public bool Slots;           // the export reads x of each entry as its bias
        public double[] Biases;      // those x; absent ones are 0
        public Func<PointD[], int, int> InPlace;   // the array form, into a buffer from an offset
    }

    const int Cap = 4096;

    static void Differential(int seed, int calls)
    {
        var rng = new Random(seed);
        var seen = new Dictionary<string, int>();
        int mismatches = 0;
        for (int k = 0; k < calls; k++)
        {
            Case c = RandomCase(rng);
            seen[c.Name] = seen.ContainsKey(c.Name) ? seen[c.Name] + 1 : 1;
            string why = CompareCase(c);
            if (why != null && mismatches++ < 10) Console.WriteLine("  call " + k + " (seed " + seed + "): " + c.Name + ": " + why);
        }
        Check(mismatches == 0, calls + " random calls agree with the raw exports bit for bit (" + mismatches + " differ)");
        // The exports that return a value, not an array, are held against the
        // C results of the shared call table instead (SharedTable).
        var missing = Description.Exports.Where(e => !seen.ContainsKey(e) && !ValueExports.Contains(e)).ToArray();
        Check(missing.Length == 0, "random calls reach every array export: missing " + string.Join(", ", missing));
    }

    static string CompareCase(Case c)
    {
        PointD[] got = null;
        string refused = null;
        try { got = c.Friendly(); }
        catch (VorlanqBRefusedException e) { refused = e.Cause; }
        var raw = new PointD[Cap];
        for (int i = 0; i < Cap; i++)
            raw[i] = new PointD(!c.Slots ? Canary : c.Biases != null && i < c.Biases.Length ? c.Biases[i] : 0, Canary);
        var before = (PointD[])raw.Clone();
        bool ok;
        fixed (PointD* p = raw) ok = c.Raw(p);
        int n = got == null ? 0 : got.Length;
        if (refused != null && ok) return "the binding refused (" + refused + ") where the export wrote";
        if (refused == null && !ok) return "the export refused where the binding returned " + n + " points";
        for (int i = 0; i < n; i++)
            if (!Same(got[i], raw[i])) return "entry " + i + ": " + got[i] + " vs " + raw[i];
        for (int i = n; i < Cap; i++)
            if (!Same(raw[i], before[i])) return "the export wrote entry " + i + " past the " + n + " the binding counted";
        if (c.InPlace == null) return null;
        // The array form into an exact fit from an offset: the same points, the
        // same refusal, nothing written outside.
        int offset = n % 3;
        var buffer = new PointD[offset + n + 2];
        for (int i = 0; i < buffer.Length; i++)
            buffer[i] = new PointD(c.Slots && i >= offset ? before[i - offset].X : Canary, Canary);
        var initial = (PointD[])buffer.Clone();
        string refusedInPlace = null;
        int written = -1;
        try { written = c.InPlace(buffer, offset); }
        catch (VorlanqBRefusedException e) { refusedInPlace = e.Cause; }
        if (refusedInPlace != refused) return "in place: refused with " + (refusedInPlace ?? "nothing") + " where the returning form gave " + (refused ?? "points");
        if (refused == null && written != n) return "in place: " + written + " entries written, the returning form has " + n;
        for (int i = 0; i < buffer.Length; i++)
        {
            bool inside = refused == null && i >= offset && i < offset + n;
            if (inside ? !Same(buffer[i], got[i - offset]) : !Same(buffer[i], initial[i]))
                return "in place: entry " + i + " is " + buffer[i] + (inside ? ", the returning form has " + got[i - offset] : ", written outside its range");
        }
        return null;
    }

    static int Pick(Random r, int lo, int hi) { return r.Next(lo, hi + 1); }

    static int Count(Random r) { return r.Next(10) == 0 ? Pick(r, -3, -1) : Pick(r, 0, 300); }

    static double[] RandomBiases(Random r, int count)
    {
        if (count <= 0 || r.Next(3) == 0) return null;
        var b = new double[Pick(r, 0, count)];
        for (int i = 0; i < b.Length; i++)
            b[i] = r.Next(8) == 0 ? double.NaN : r.Next(4) == 0 ? 0 : (r.NextDouble() - 0.5) * 300;
        return b;
    }

    static PointD[] RandomPath(Random r)
    {
        var p = new PointD[Pick(r, 0, 13)];
        for (int i = 0; i < p.Length; i++)
            p[i] = r.Next(3) == 0 ? new PointD(Pick(r, -50, 50), Pick(r, -50, 50)) : new PointD((r.NextDouble() - 0.5) * 400, (r.NextDouble() - 0.5) * 400);
        if (p.Length > 2 && r.Next(6) == 0) p[2] = p[1];   // a segment of length 0
        return p;
    }

    static Case RandomCase(Random r)
    {
        int g = r.Next(-1000, 1000);   // a value for each ignored position: never read
        int x0 = Pick(r, -300, 300), y0 = Pick(r, -300, 300), x1 = Pick(r, -300, 300), y1 = Pick(r, -300, 300);
        int x2 = Pick(r, -300, 300), y2 = Pick(r, -300, 300), x3 = Pick(r, -300, 300), y3 = Pick(r, -300, 300);
        int profile = r.Next(12) == 0 ? Pick(r, 4, 6) : Pick(r, -2, 3);
        var prof = (SpacingProfile)profile;
        int count = Count(r);
        double[] bias = RandomBiases(r, count);
        bool acc = r.Next(3) == 0, f1 = r.Next(2) == 0, f2 = r.Next(2) == 0;
        int a = acc ? 1 : 0, i1 = f1 ? 1 : 0, i2 = f2 ? 1 : 0;
        int corners = Pick(r, -2, 40), rad = Pick(r, -200, 200), rad2 = Pick(r, -200, 200), ang = Pick(r, -720, 720);
        PointD[] path = RandomPath(r);
        switch (r.Next(19))
        {
            case 0:
                return new Case { Name = "plotStraight", Slots = true, Biases = bias, Friendly = () => Vqb.PlotStraight(count, x0, y0, x1, y1, prof, bias),
                                  InPlace = (b, o) => Vqb.PlotStraight(b, o, count, x0, y0, x1, y1, prof),
                                  Raw = s => Native.plotStraight(s, count, x0, y0, x1, y1, g, profile) };
            case 1:
                return new Case { Name = "plotQuad", Slots = true, Biases = bias, Friendly = () => Vqb.PlotQuad(count, x0, y0, x1, y1, x2, y2, prof, bias),
                                  InPlace = (b, o) => Vqb.PlotQuad(b, o, count, x0, y0, x1, y1, x2, y2, prof),
                                  Raw = s => Native.plotQuad(s, count, x0, y0, x1, y1, x2, y2, g, profile) };
            case 2:
                return new Case { Name = "plotCubic", Slots = true, Biases = bias, Friendly = () => Vqb.PlotCubic(count, x0, y0, x1, y1, x2, y2, x3, y3, prof, bias),
                                  InPlace = (b, o) => Vqb.PlotCubic(b, o, count, x0, y0, x1, y1, x2, y2, x3, y3, prof),
                                  Raw = s => Native.plotCubic(s, count, x0, y0, x1, y1, x2, y2, x3, y3, g, profile) };
            case 3:
                return new Case { Name = "plotEllipse", Slots = true, Biases = bias, Friendly = () => Vqb.PlotEllipse(count, rad, rad2, ang, x0, prof, bias),
                                  InPlace = (b, o) => Vqb.PlotEllipse(b, o, count, rad, rad2, ang, x0, prof),
                                  Raw = s => Native.plotEllipse(s, count, rad, rad2, ang, x0, g, -g, profile) };
            case 4:
                return new Case { Name = "plotList", Slots = true, Biases = bias, Friendly = () => Vqb.PlotList(path, count, prof, bias),
                                  InPlace = (b, o) => Vqb.PlotList(path, b, o, count, prof),
                                  Raw = s => { fixed (PointD* p = path) return Native.plotList(p, path.Length, s, count, g, g, g, g, g, profile); } };
            case 5:
                return new Case { Name = "plotQuads", Slots = true, Biases = bias, Friendly = () => Vqb.PlotQuads(path, count, prof, bias),
                                  InPlace = (b, o) => Vqb.PlotQuads(path, b, o, count, prof),
                                  Raw = s => { fixed (PointD* p = path) return Native.plotQuads(p, path.Length, s, count, g, g, g, g, g, g, g, profile); } };
            case 6:
                return new Case { Name = "plotCurves", Slots = true, Biases = bias, Friendly = () => Vqb.PlotCurves(path, count, prof, bias),
                                  InPlace = (b, o) => Vqb.PlotCurves(path, b, o, count, prof),
                                  Raw = s => { fixed (PointD* p = path) return Native.plotCurves(p, path.Length, s, count, g, g, g, g, g, g, g, g, g, profile); } };
            case 7:
            {
                var chain = new PointI[Pick(r, 0, 11)];
                for (int i = 0; i < chain.Length; i++) chain[i] = new PointI(Pick(r, -25, 25), Pick(r, -25, 25));
                int last = chain.Length == 0 ? Pick(r, -2, 0) : Pick(r, -1, chain.Length - 1);
                // An odd last index reads chain[last + 1]: keep it inside the chain.
                if (last > 0 && last % 2 == 1 && last + 1 >= chain.Length) last--;
                return new Case { Name = "getQuadPoints", Friendly = () => Vqb.GetQuadPoints(chain, last),
                                  InPlace = (b, o) => Vqb.GetQuadPoints(chain, b, o, last),
                                  Raw = s => { fixed (PointI* c = chain) return Native.getQuadPoints(s, Cap, c, last); } };
            }
            case 8:
            {
                int cnt = r.Next(10) == 0 ? Pick(r, -3, -1) : Pick(r, 0, 300);
                return new Case { Name = "plotStraightPoints", Friendly = () => Vqb.PlotStraightPoints(x0, y0, x1, y1, cnt, acc, f1, f2),
                                  InPlace = (b, o) => Vqb.PlotStraightPoints(b, o, x0, y0, x1, y1, cnt, acc, f1, f2),
                                  Raw = s => Native.plotStraightPoints(s, g, x0, y0, x1, y1, cnt, a, i1, i2) };
            }
            case 9:
                return new Case { Name = "plotQuadPoints", Slots = true, Biases = bias, Friendly = () => Vqb.PlotQuadPoints(x0, y0, x1, y1, x2, y2, count, acc, bias),
                                  InPlace = (b, o) => Vqb.PlotQuadPoints(b, o, x0, y0, x1, y1, x2, y2, count, acc),
                                  Raw = s => Native.plotQuadPoints(s, g, x0, y0, x1, y1, x2, y2, count, a) };
            case 10:
                return new Case { Name = "plotCubicPoints", Slots = true, Biases = bias, Friendly = () => Vqb.PlotCubicPoints(x0, y0, x1, y1, x2, y2, x3, y3, count, acc, bias),
                                  InPlace = (b, o) => Vqb.PlotCubicPoints(b, o, x0, y0, x1, y1, x2, y2, x3, y3, count, acc),
                                  Raw = s => Native.plotCubicPoints(s, g, x0, y0, x1, y1, x2, y2, x3, y3, count, a) };
            case 11:
            {
                float step = (float)((r.NextDouble() - 0.3) * 100);
                int sweep = Pick(r, -400, 400);
                return new Case { Name = "plotEllipsePoints", Slots = true, Biases = bias, Friendly = () => Vqb.PlotEllipsePoints(rad, rad2, ang, count, acc, f1, step, sweep, bias),
                                  InPlace = (b, o) => Vqb.PlotEllipsePoints(b, o, rad, rad2, ang, count, acc, f1, step, sweep),
                                  Raw = s => Native.plotEllipsePoints(s, g, rad, rad2, ang, g, count, g, a, i1, step, sweep) };
            }
            case 12:
            {
                int step = r.Next(8) == 0 ? Pick(r, -3, 0) : Pick(r, 1, 90);
                int from = Pick(r, -400, 400), to = Pick(r, -400, 400);
                return new Case { Name = "plotRectanglePoints", Friendly = () => Vqb.PlotRectanglePoints(x0, y0, step, from, to, f1),
                                  InPlace = (b, o) => Vqb.PlotRectanglePoints(b, o, x0, y0, step, from, to, f1),
                                  Raw = s => Native.plotRectanglePoints(s, g, g, g, x0, y0, step, from, to, g, g, i1) };
            }
            case 13:
                return new Case { Name = "getPolyPoints", Friendly = () => Vqb.GetPolyPoints(x0, y0, corners, ang, rad),
                                  InPlace = (b, o) => Vqb.GetPolyPoints(b, o, x0, y0, corners, ang, rad),
                                  Raw = s => Native.getPolyPoints(s, x0, y0, corners, ang, rad) };
            case 14:
                return new Case { Name = "getStarPoints", Friendly = () => Vqb.GetStarPoints(x0, y0, corners, ang, rad, rad2),
                                  InPlace = (b, o) => Vqb.GetStarPoints(b, o, x0, y0, corners, ang, rad, rad2),
                                  Raw = s => Native.getStarPoints(s, x0, y0, corners, ang, rad, rad2) };
            case 15:
            {
                int hub = Pick(r, -2, 40), hubRadius = Pick(r, -5, 50);
                return new Case { Name = "getGearPoints", Friendly = () => Vqb.GetGearPoints(x0, y0, corners, ang, rad, rad2, hub, hubRadius),
                                  InPlace = (b, o) => Vqb.GetGearPoints(b, o, x0, y0, corners, ang, rad, rad2, hub, hubRadius),
                                  Raw = s => Native.getGearPoints(s, x0, y0, corners, ang, rad, rad2, hub, hubRadius) };
            }
            case 16:
                return new Case { Name = "getBurstPoints", Friendly = () => Vqb.GetBurstPoints(x0, y0, corners, ang, rad, rad2),
                                  InPlace = (b, o) => Vqb.GetBurstPoints(b, o, x0, y0, corners, ang, rad, rad2),
                                  Raw = s => Native.getBurstPoints(s, x0, y0, corners, ang, rad, rad2) };
            case 17:
            {
                int w = Pick(r, -5, 300), h = Pick(r, -5, 300);
                return new Case { Name = "getRoundRectPoints", Friendly = () => Vqb.GetRoundRectPoints(x0, y0, w, h),
                                  InPlace = (b, o) => Vqb.GetRoundRectPoints(b, o, x0, y0, w, h),
                                  Raw = s => Native.getRoundRectPoints(s, x0, y0, g, w, h) };
            }
            default:
            {
                // getPointsStar writes ints: compared through the same buffer, two to an entry.
                int cnt = Pick(r, -3, 600);
                return new Case
                {
                    Name = "getPointsStar",
                    Friendly = () =>
                    {
                        var ints = Vqb.GetPointsStar(cnt);
                        var asPoints = Guarded((ints.Length + 3) / 4);
                        fixed (PointD* p = asPoints)
                            for (int i = 0; i < ints.Length; i++) ((int*)p)[i] = ints[i];
                        return asPoints;
                    },
                    Raw = s => Native.getPointsStar((int*)s, cnt) == 1,
                };
            }
        }
    }

    static readonly string[] ValueExports =
        { "getCom1Quad", "getCom1Cubic", "getQPoint", "getCPoint", "calcQuadPoints", "calcBurstPoints", "reorientLast" };

    // ---- The shared call table ------------------------------------------------
    //
    // Every row of the C results (tests/calls/run_calls.py over
    // tests/support/calls.jsonl) through the friendly method of its export,
    // found by name and called with the row's arguments by parameter name:
    // the same bits, or a refusal with the same cause. Rows the friendly
    // methods cannot express (an explicit capacity) are counted as skipped.

    static void SharedTable(string path)
    {
        var methods = typeof(Vqb).GetMethods(BindingFlags.Public | BindingFlags.Static);
        var seen = new HashSet<string>();
        int rows = 0, skipped = 0, bad = 0;
        foreach (var line in File.ReadAllLines(path))
        {
            if (line.Trim().Length == 0) continue;
            var row = (Dictionary<string, object>)Json.Parse(line);
            string fn = (string)row["fn"];
            var args = (Dictionary<string, object>)row["args"];
            rows++;
            if (fn == "getQuadPoints" && args.ContainsKey("capacity")) { skipped++; continue; }
            string why = ReplayRow(methods, fn, args, row);
            seen.Add(fn);
            if (why != null && bad++ < 10) Console.WriteLine("  " + line.Substring(0, Math.Min(line.Length, 200)) + ": " + why);
        }
        Check(bad == 0, rows + " rows of the shared call table give the C results (" + bad + " differ, " + skipped + " skipped)");
        var missing = Description.Exports.Where(e => !seen.Contains(e)).ToArray();
        Check(missing.Length == 0, "the shared call table reaches every export: missing " + string.Join(", ", missing));
    }

    static string Pascal(string name) { return char.ToUpperInvariant(name[0]) + name.Substring(1); }

    static double Dbl(object v)
    {
        var s = v as string;
        if (s != null && s.StartsWith("d:")) return BitConverter.Int64BitsToDouble(Convert.ToInt64(s.Substring(2), 16));
        return Convert.ToDouble(v);
    }

    static object Arg(Type t, object v)
    {
        var list = v as List<object>;
        if (t == typeof(int)) return Convert.ToInt32(v);
        if (t == typeof(bool)) return Convert.ToInt64(v) != 0;
        if (t == typeof(SpacingProfile)) return (SpacingProfile)Convert.ToInt32(v);
        if (t == typeof(double)) return Dbl(v);
        if (t == typeof(float)) return (float)Dbl(v);
        if (t == typeof(PointD)) return new PointD(Dbl(list[0]), Dbl(list[1]));
        if (t == typeof(double[])) return list.Select(Dbl).ToArray();
        if (t == typeof(PointD[]))
        {
            var r = new PointD[list.Count / 2];
            for (int i = 0; i < r.Length; i++) r[i] = new PointD(Dbl(list[2 * i]), Dbl(list[2 * i + 1]));
            return r;
        }
        if (t == typeof(PointI[]))
        {
            var r = new PointI[list.Count / 2];
            for (int i = 0; i < r.Length; i++) r[i] = new PointI(Convert.ToInt32(list[2 * i]), Convert.ToInt32(list[2 * i + 1]));
            return r;
        }
        throw new ArgumentException("no conversion to " + t.Name);
    }

    static string Hex(byte[] b) { return string.Concat(b.Select(x => x.ToString("x2"))); }

    static string HexOf(PointD[] p)
    {
        var b = new List<byte>();
        foreach (var q in p) { b.AddRange(BitConverter.GetBytes(q.X)); b.AddRange(BitConverter.GetBytes(q.Y)); }
        return Hex(b.ToArray());
    }

    static string ReplayRow(MethodInfo[] methods, string fn, Dictionary<string, object> args, Dictionary<string, object> row)
    {
        // The friendly form: no pointers, no (array, offset) pair, and every
        // parameter either given by the row or optional.
        var m = methods.Where(x => x.Name == Pascal(fn))
            .Where(x => x.GetParameters().All(p => !p.ParameterType.IsPointer && p.Name != "offset"))
            .Where(x => x.GetParameters().All(p => args.ContainsKey(p.Name) || p.IsOptional))
            .Where(x => args.Keys.All(k => x.GetParameters().Any(p => p.Name == k)))
            .FirstOrDefault();
        if (m == null) return "no friendly method takes these arguments";
        var call = m.GetParameters().Select(p => args.ContainsKey(p.Name) ? Arg(p.ParameterType, args[p.Name]) : p.DefaultValue).ToArray();
        object got = null;
        string cause = null;
        try { got = m.Invoke(null, call); }
        catch (TargetInvocationException e)
        {
            var refused = e.InnerException as VorlanqBRefusedException;
            if (refused == null) return "threw " + e.InnerException.GetType().Name + ": " + e.InnerException.Message;
            cause = refused.Cause;
        }
        var wantCause = row["cause"] as string;
        if (cause != null || wantCause != null)
            return cause == wantCause ? null : "refused for " + (cause ?? "nothing") + ", C for " + (wantCause ?? "nothing");
        object ret = row["ret"];
        if (got is PointD[]) return HexOf((PointD[])got) == (string)row["out"] ? null : "other points than C";
        if (got is int[]) return Hex(((int[])got).SelectMany(BitConverter.GetBytes).ToArray()) == (string)row["out"] ? null : "other indices than C";
        if (got is double) return Same((double)got, Dbl(ret)) ? null : "other bits than C";
        if (got is PointD)
        {
            var w = (List<object>)ret;
            return Same((PointD)got, new PointD(Dbl(w[0]), Dbl(w[1]))) ? null : "other bits than C";
        }
        if (got is int) return (int)got == Convert.ToInt32(ret) ? null : got + ", C " + ret;
        return "an unexpected result type " + (got == null ? "null" : got.GetType().Name);
    }

    // ---- NaN inputs: one NaN out --------------------------------------------------
    // NaNs with a payload, negative and signalling NaNs and infinities in the
    // doubles the exports take; every NaN the library writes or returns is
    // 0x7FF8000000000000.

    static readonly double[] HostileNaNs =
    {
        BitConverter.Int64BitsToDouble(0x7FF8000000012345), BitConverter.Int64BitsToDouble(unchecked((long)0xFFF8000000000000)),
        BitConverter.Int64BitsToDouble(unchecked((long)0xFFF80000DEADBEEF)), BitConverter.Int64BitsToDouble(0x7FF0000000000001),
        BitConverter.Int64BitsToDouble(unchecked((long)0xFFF4000000000BAD)),
    };

    static void NaNInputs()
    {
        foreach (double h in HostileNaNs)
        {
            string hex = BitConverter.DoubleToInt64Bits(h).ToString("x16");
            // A NaN bias leaves its position; infinite ones make NaNs of their own.
            double[] bias = { 0, double.PositiveInfinity, h, double.NegativeInfinity, -h };
            PointD[] path = { P(0, 0), P(10, h), P(20, 0), P(h, 30), P(40, 40), P(50, 0), P(60, 60) };
            var cases = new List<Tuple<string, Func<double[]>>>
            {
                Tuple.Create<string, Func<double[]>>("PlotStraight", () => Flat(Vqb.PlotStraight(5, 0, 0, 0, 100, SpacingProfile.Uniform, bias))),
                Tuple.Create<string, Func<double[]>>("PlotEllipse", () => Flat(Vqb.PlotEllipse(5, 100, 50, 0, 360, SpacingProfile.Uniform, bias))),
                Tuple.Create<string, Func<double[]>>("PlotList", () => Flat(Vqb.PlotList(path, 5, SpacingProfile.Uniform, bias))),
                Tuple.Create<string, Func<double[]>>("PlotQuads", () => Flat(Vqb.PlotQuads(path, 5, SpacingProfile.Uniform, bias))),
                Tuple.Create<string, Func<double[]>>("PlotCurves", () => Flat(Vqb.PlotCurves(path, 5, SpacingProfile.Uniform, bias))),
                Tuple.Create<string, Func<double[]>>("PlotEllipsePoints", () => Flat(Vqb.PlotEllipsePoints(100, 50, 0, 5, false, false,
                    BitConverter.ToSingle(BitConverter.GetBytes(unchecked((int)0xFFC01234)), 0), 0, bias))),
                Tuple.Create<string, Func<double[]>>("GetCom1Quad", () => new[] { Vqb.GetCom1Quad(P(h, 0), P(1, 1), P(2, 2)) }),
                Tuple.Create<string, Func<double[]>>("GetCom1Cubic", () => new[] { Vqb.GetCom1Cubic(P(h, 0), P(1, 1), P(2, 2), P(3, 3)) }),
                Tuple.Create<string, Func<double[]>>("GetQPoint", () => Flat(new[] { Vqb.GetQPoint(1, 1, 0, P(h, -h), P(1, 1), P(2, 2)) })),
                Tuple.Create<string, Func<double[]>>("GetCPoint", () => Flat(new[] { Vqb.GetCPoint(5, 10, 10, P(h, 0), P(1, 1), P(2, h), P(3, 3)) })),
            };
            foreach (var c in cases)
            {
                double[] got = c.Item2();
                int nans = got.Count(double.IsNaN);
                var odd = got.Where(v => double.IsNaN(v) && BitConverter.DoubleToInt64Bits(v) != 0x7FF8000000000000).ToArray();
                Check(nans > 0 && odd.Length == 0, c.Item1 + " with NaN " + hex + ": " + nans + " NaNs, " + odd.Length +
                      " not 0x7ff8000000000000" + (odd.Length > 0 ? " (" + BitConverter.DoubleToInt64Bits(odd[0]).ToString("x16") + ")" : ""));
            }
        }
    }

    static double[] Flat(PointD[] p) { return p.SelectMany(q => new[] { q.X, q.Y }).ToArray(); }

    // ---- A library of another architecture --------------------------------------
    // Tiny files with nothing but the header a loader reads first: an ELF header
    // of a class and machine, or the DOS stub, PE signature, machine and
    // optional-header magic of a DLL.

    static byte[] ElfHeader(int bits, int machine)
    {
        var h = new byte[64];
        h[0] = 0x7F; h[1] = (byte)'E'; h[2] = (byte)'L'; h[3] = (byte)'F';
        h[4] = (byte)(bits == 32 ? 1 : 2); h[5] = 1; h[6] = 1;
        h[16] = 3;                                   // ET_DYN
        h[18] = (byte)machine; h[19] = (byte)(machine >> 8);
        return h;
    }

    static byte[] PeHeader(int machine, int magic)
    {
        var h = new byte[0x100];
        h[0] = (byte)'M'; h[1] = (byte)'Z'; h[0x3C] = 0x80;
        h[0x80] = (byte)'P'; h[0x81] = (byte)'E';
        h[0x84] = (byte)machine; h[0x85] = (byte)(machine >> 8);
        h[0x98] = (byte)magic; h[0x99] = (byte)(magic >> 8);
        return h;
    }

    static string TempDir()
    {
        string d = Path.Combine(Path.GetTempPath(), "vqb-arch-" + Guid.NewGuid().ToString("N"));
        Directory.CreateDirectory(d);
        return d;
    }

    static void Architecture()
    {
        var linux64 = new BinaryKind("ELF", 64, "x86-64");
        var win64 = new BinaryKind("PE", 64, "x86-64");
        var win32 = new BinaryKind("PE", 32, "x86");
        var rows = new[]
        {
            Tuple.Create("libVorlanqB.so.1", ElfHeader(32, 3), linux64,
                "libVorlanqB.so.1 is a 32-bit ELF library for x86; this is a 64-bit x86-64 process: use the x86_64 build"),
            Tuple.Create("libVorlanqB.so.1", ElfHeader(64, 183), linux64,
                "libVorlanqB.so.1 is a 64-bit ELF library for aarch64; this is a 64-bit x86-64 process: use the x86_64 build"),
            Tuple.Create("libVorlanqB.so.1", ElfHeader(64, 62), new BinaryKind("ELF", 64, "aarch64"),
                "libVorlanqB.so.1 is a 64-bit ELF library for x86-64; this is a 64-bit aarch64 process: use the aarch64 build"),
            Tuple.Create("VorlanqB.dll", PeHeader(0x14C, 0x10B), win64,
                "VorlanqB.dll is a 32-bit DLL for x86; this is a 64-bit x86-64 process: use the x64 build"),
            Tuple.Create("VorlanqB.dll", PeHeader(0x8664, 0x20B), win32,
                "VorlanqB.dll is a 64-bit DLL for x86-64; this is a 32-bit x86 process: use the 32-bit (x86) build"),
            Tuple.Create("VorlanqB.dll", PeHeader(0x14C, 0x10B), linux64,
                "VorlanqB.dll is a 32-bit DLL for x86, a Windows build; this is a 64-bit x86-64 process on Linux: use the x86_64 build"),
            Tuple.Create("libVorlanqB.so.1", ElfHeader(64, 62), win64,
                "libVorlanqB.so.1 is a 64-bit ELF library for x86-64, a Linux build; this is a 64-bit x86-64 process on Windows: use the x64 build"),
            Tuple.Create("libVorlanqB.so.1", System.Text.Encoding.ASCII.GetBytes("<html>not a library</html>"), linux64,
                "libVorlanqB.so.1 is not a shared library (no ELF or PE header)"),
            Tuple.Create("libVorlanqB.so.1", ElfHeader(64, 62), linux64, (string)null),
            Tuple.Create("VorlanqB.dll", PeHeader(0x14C, 0x10B), win32, (string)null),
        };
        string dir = TempDir();
        try
        {
            foreach (var row in rows)
            {
                string path = Path.Combine(dir, row.Item1);
                File.WriteAllBytes(path, row.Item2);
                string got = Loader.ArchitectureProblem(path, row.Item3);
                Check(got == row.Item4, "architecture of " + row.Item1 + " for a " + row.Item3.Format + " " + row.Item3.Machine +
                      " process: " + (got ?? "null") + ", want " + (row.Item4 ?? "null"));
            }
        }
        finally { Directory.Delete(dir, true); }
        BinaryKind self = Loader.ProcessKind();
        Check(self.Bits == IntPtr.Size * 8, "this process is " + self.Bits + "-bit");
    }

    // This program again, in a process whose loader path holds only a library
    // of the other class: the exception it meets, itself and not inside a
    // TypeInitializationException, names the architecture, at every call.
    static void ArchitectureInAHost()
    {
        BinaryKind self = Loader.ProcessKind();
        if (self.Format != "ELF")
        {
            Console.WriteLine("  (the host's view is checked on ELF systems)");
            return;
        }
        // The binding from the NuGet package loads the library its dllmap
        // names under the package's runtimes/, whatever the loader path holds.
        string config = typeof(Vqb).Assembly.Location + ".config";
        if (File.Exists(config) && File.ReadAllText(config).Contains("runtimes/"))
        {
            Console.WriteLine("  (the host's view is checked with a binding found on the loader path)");
            return;
        }
        string dir = TempDir();
        try
        {
            int otherBits = self.Bits == 64 ? 32 : 64;
            File.WriteAllBytes(Path.Combine(dir, Loader.FileNames[0]), ElfHeader(otherBits, otherBits == 32 ? 3 : 62));
            var start = new System.Diagnostics.ProcessStartInfo(System.Diagnostics.Process.GetCurrentProcess().MainModule.FileName,
                "--debug \"" + typeof(Tests).Assembly.Location + "\" --probe")
            {
                UseShellExecute = false,
                RedirectStandardOutput = true,
            };
            start.EnvironmentVariables["LD_LIBRARY_PATH"] = dir;
            string output;
            using (var p = System.Diagnostics.Process.Start(start))
            {
                output = p.StandardOutput.ReadToEnd();
                p.WaitForExit();
            }
            string want = "DllNotFoundException: " + Loader.FileNames[0] + " is a " + otherBits + "-bit ELF library for " +
                          (otherBits == 32 ? "x86" : "x86-64") + "; this is a " + self.Bits + "-bit " + self.Machine + " process: use the";
            string[] lines = output.Trim().Split('\n');
            Check(lines.Length == 2 && lines.All(l => l.StartsWith(want)),
                  "a host meets \"" + want + " ...\" at both calls; it saw: " + output.Trim().Replace("\n", " | "));
        }
        finally { Directory.Delete(dir, true); }
    }
}

// Just enough JSON for the call results: objects, arrays, strings without
// escapes beyond \" and \\, integers, null.
static class Json
{
    public static object Parse(string s)
    {
        int i = 0;
        return Value(s, ref i);
    }

    static object Value(string s, ref int i)
    {
        char c = s[i];
        if (c == '{')
        {
            var d = new Dictionary<string, object>();
            i++;
            while (s[i] != '}')
            {
                var k = (string)Value(s, ref i);
                i++; // ':'
                d[k] = Value(s, ref i);
                if (s[i] == ',') i++;
            }
            i++;
            return d;
        }
        if (c == '[')
        {
            var l = new List<object>();
            i++;
            while (s[i] != ']')
            {
                l.Add(Value(s, ref i));
                if (s[i] == ',') i++;
            }
            i++;
            return l;
        }
        if (c == '"')
        {
            var b = new System.Text.StringBuilder();
            for (i++; s[i] != '"'; i++)
            {
                if (s[i] == '\\') i++;
                b.Append(s[i]);
            }
            i++;
            return b.ToString();
        }
        if (s.Substring(i).StartsWith("null")) { i += 4; return null; }
        int start = i;
        while (i < s.Length && (char.IsDigit(s[i]) || s[i] == '-')) i++;
        return long.Parse(s.Substring(start, i - start));
    }
}
