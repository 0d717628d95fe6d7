// The hand-written part of the .NET binding: the refusal exception, the
// records' text form, and the whole-chain form of GetQuadPoints. Everything
// that follows from the API description is in VorlanqB.Generated.cs.
// SPDX-License-Identifier: MIT
using System;
using System.Globalization;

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

        /// <summary>The points of every complete segment of a quadratic chain
        /// (2k + 1 points make k segments; a last point that starts no complete
        /// segment is left out). getQuadPoints takes the last index, not the
        /// count: this passes it.</summary>
        public static PointD[] GetQuadPoints(PointI[] chain)
        {
            if (chain == null) throw new ArgumentNullException("chain");
            int n = chain.Length;
            return GetQuadPoints(chain, n < 3 ? 0 : (n - 1) / 2 * 2);
        }
    }
}
