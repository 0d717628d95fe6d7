// Speed of the .NET binding against the raw export, in the same process and
// the same run: ratios, not absolute times, are what it reports.
//
//   mono VorlanqB.Bench.exe [rounds]
//
// 1. plotList, 100000 slots along a 1000-point path, through
//    - the raw export on memory pinned once (the C call: the reference),
//    - the binding's pointer form on the same memory,
//    - the binding's array form (PointD[] + offset, pinned by fixed per call),
//    - the binding's returning form (a new array per call),
//    - a declaration with marshalled PointD[] parameters, which Mono copies in
//      and out on every call.
// 2. getPolyPoints with 4 corners, the per-call cost of each form.
//
// Each case runs in batches, the cases take turns, and each keeps its fastest
// batch. The path runs up and down the y axis, so every point's x stays 0 (up
// to the last bits of a cosine) and a slot array passed again reads the same
// biases: every call does the same work without a reset between calls.
// SPDX-License-Identifier: MIT
using System;
using System.Diagnostics;
using System.Runtime.InteropServices;
using VorlanqB;

static unsafe class Bench
{
    // What a host writes by hand: arrays marshalled by the runtime.
    [DllImport("VorlanqB", EntryPoint = "plotList", CallingConvention = CallingConvention.Cdecl)]
    [return: MarshalAs(UnmanagedType.U1)]
    static extern bool plotListMarshalled([In] PointD[] path, int pathCount, [In, Out] PointD[] slots,
        int count, int i5, int i6, int i7, int i8, int i9, int profile);

    class Case
    {
        public string Name;
        public Action Call;
        public int Batch;
        public double Best = double.MaxValue;   // ns per call
    }

    static void Measure(Case[] cases, int rounds)
    {
        foreach (var c in cases) c.Call();   // JIT and first touch
        var sw = new Stopwatch();
        for (int r = 0; r < rounds; r++)
            foreach (var c in cases)
            {
                sw.Restart();
                for (int i = 0; i < c.Batch; i++) c.Call();
                sw.Stop();
                double ns = sw.Elapsed.TotalMilliseconds * 1e6 / c.Batch;
                if (ns < c.Best) c.Best = ns;
            }
    }

    static void Report(string title, Case[] cases, string unit, double per)
    {
        Console.WriteLine(title);
        double reference = cases[0].Best;
        foreach (var c in cases)
            Console.WriteLine("  {0,-44} {1,10:F1} {2}  {3,6:F3}x  ({4:+0.0;-0.0} ns per call)",
                              c.Name, c.Best / per, unit, c.Best / reference, c.Best - reference);
    }

    static int Main(string[] args)
    {
        int rounds = args.Length > 0 ? int.Parse(args[0]) : 15;
        Console.WriteLine("runtime: " + (Type.GetType("Mono.Runtime") != null ? "Mono" : "CLR") + " " + Environment.Version +
                          ", " + IntPtr.Size * 8 + "-bit");

        const int slotsCount = 100000, pathCount = 1000;
        var path = new PointD[pathCount];
        for (int i = 0; i < pathCount; i++) path[i] = new PointD(0, (i * 37 % 101) * 3);
        var slots = new PointD[slotsCount];
        var hPath = GCHandle.Alloc(path, GCHandleType.Pinned);
        var hSlots = GCHandle.Alloc(slots, GCHandleType.Pinned);
        var pPath = (PointD*)hPath.AddrOfPinnedObject();
        var pSlots = (PointD*)hSlots.AddrOfPinnedObject();
        var list = new[]
        {
            new Case { Name = "C call: Native.plotList, memory pinned once", Batch = 10,
                       Call = () => Native.plotList(pPath, pathCount, pSlots, slotsCount, 0, 0, 0, 0, 0, 0) },
            new Case { Name = "Vqb.PlotList(PointD*, ..., PointD*, ...)", Batch = 10,
                       Call = () => Vqb.PlotList(pPath, pathCount, pSlots, slotsCount, slotsCount) },
            new Case { Name = "Vqb.PlotList(PointD[], PointD[], offset, ...)", Batch = 10,
                       Call = () => Vqb.PlotList(path, slots, 0, slotsCount) },
            new Case { Name = "Vqb.PlotList(PointD[], count): a new array", Batch = 10,
                       Call = () => Vqb.PlotList(path, slotsCount) },
            new Case { Name = "marshalled [In, Out] PointD[] declaration", Batch = 10,
                       Call = () => plotListMarshalled(path, pathCount, slots, slotsCount, 0, 0, 0, 0, 0, 0) },
        };
        Measure(list, rounds);
        Report("plotList, " + slotsCount + " slots, " + pathCount + "-point path (ratio to the C call):",
               list, "ns/slot", slotsCount);

        var five = new PointD[5];
        var hFive = GCHandle.Alloc(five, GCHandleType.Pinned);
        var pFive = (PointD*)hFive.AddrOfPinnedObject();
        var poly = new[]
        {
            new Case { Name = "C call: Native.getPolyPoints, pinned", Batch = 200000,
                       Call = () => Native.getPolyPoints(pFive, 0, 0, 4, 0, 100) },
            new Case { Name = "Vqb.GetPolyPoints(PointD*, 5, ...)", Batch = 200000,
                       Call = () => Vqb.GetPolyPoints(pFive, 5, 0, 0, 4, 0, 100) },
            new Case { Name = "Vqb.GetPolyPoints(PointD[], offset, ...)", Batch = 200000,
                       Call = () => Vqb.GetPolyPoints(five, 0, 0, 0, 4, 0, 100) },
            new Case { Name = "Vqb.GetPolyPoints(...): a new array", Batch = 200000,
                       Call = () => Vqb.GetPolyPoints(0, 0, 4, 0, 100) },
            new Case { Name = "Native.reorientLast: a call that does nothing", Batch = 200000,
                       Call = () => Native.reorientLast(1) },
            new Case { Name = "Rules.PolyPointCount + CornersRefusal alone", Batch = 200000,
                       Call = () => { if (Rules.CornersRefusal(4) != null || Rules.PolyPointCount(4) != 5) throw new Exception(); } },
        };
        Measure(poly, rounds);
        Report("getPolyPoints, 4 corners (ratio to the C call):", poly, "ns/call", 1);
        hPath.Free(); hSlots.Free(); hFive.Free();
        return 0;
    }
}
