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
        public VorlanqBRefusedException(string function, string cause)
            : base(function + " refused: " + cause)
        {
            Function = function;
            Cause = cause;
        }

        public string Function { get; }
        public string Cause { get; }
    }

    public partial struct PointD
    {
        public override string ToString()
        {
            return "(" + X.ToString("R", CultureInfo.InvariantCulture) + ", " +
                   Y.ToString("R", CultureInfo.InvariantCulture) + ")";
        }
    }

    public partial struct PointI
    {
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
}
