{ Calls all 26 exports through the VorlanqB unit and prints every result and
  every entry written as the bits of its doubles or ints, the same lines
  oracle.c prints for the same calls made from C (the test compares the
  two); arrays are sized with the unit's counting helpers. Then one refused
  call per family: False (or 0), nothing written, and the unit's refusal
  helper names the cause. A failed check exits with 1. }
program vqbtest;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

uses
  VorlanqB; { and the System unit alone, so a cross compiler needs no more units }

const
  Fill: Double = -7.25e77; { typed: an untyped real constant may be Extended }

var
  s, q: array[0..63] of PointD;
  path: array[0..6] of PointD;
  chain: array[0..4] of PointI;
  idx: array[0..5] of Int32;
  p0, p1, p2, p3: PointD;
  failed: Boolean = False;

function Pt(x, y: Double): PointD;
begin
  Result.x := x;
  Result.y := y;
end;

function Bits(v: Double): string;
const
  Digits: array[0..15] of Char = '0123456789abcdef';
var
  u: UInt64;
  i: Integer;
begin
  Move(v, u, SizeOf(u));
  SetLength(Result, 17);
  Result[1] := ' ';
  for i := 17 downto 2 do
  begin
    Result[i] := Digits[u and 15];
    u := u shr 4;
  end;
end;

function IntToStr(v: Int64): string;
begin
  Str(v, Result);
end;

procedure Points(const name: string; ok: Boolean; const p: array of PointD; n: Int64);
var
  i: Integer;
  line: string;
begin
  line := name + ' ' + IntToStr(Ord(ok));
  for i := 0 to n - 1 do
    line := line + Bits(p[i].x) + Bits(p[i].y);
  WriteLn(line);
end;

procedure Slots(n: Integer);
var
  i: Integer;
begin
  for i := 0 to n - 1 do
  begin
    case i mod 3 of
      1: s[i].x := 25;
      2: s[i].x := -12.5;
    else
      s[i].x := 0;
    end;
    s[i].y := 0;
  end;
end;

procedure Check(ok: Boolean; const what: string);
begin
  if not ok then
  begin
    WriteLn(ErrOutput, 'FAIL: ', what);
    failed := True;
  end;
end;

procedure Refused(const what: string; returned: Boolean; cause: PAnsiChar; const want: AnsiString;
  count: Int64);
var
  i: Integer;
begin
  Check(not returned, what + ' was not refused');
  Check((cause <> nil) and (AnsiString(cause) = want), what + ': the refusal helper gives another cause');
  Check(count = 0, what + ': the counting helper is not 0');
  for i := 0 to High(q) do
    if (q[i].x <> Fill) or (q[i].y <> Fill) then
    begin
      Check(False, what + ' wrote into its array');
      Break;
    end;
end;

procedure FillQ;
var
  i: Integer;
begin
  for i := 0 to High(q) do
    q[i] := Pt(Fill, Fill);
end;

var
  n: Int64;
  i: Integer;
  line: string;
begin
  p0 := Pt(1.5, -2.25); p1 := Pt(40, 70.5); p2 := Pt(90.125, -10); p3 := Pt(130, 44);
  path[0] := Pt(0, 0); path[1] := Pt(10, 5); path[2] := Pt(20, -3.5); path[3] := Pt(35, 12);
  path[4] := Pt(50, 50); path[5] := Pt(61.5, 40); path[6] := Pt(80, 0);
  chain[0].x := 0; chain[0].y := 0; chain[1].x := 3; chain[1].y := 4; chain[2].x := 6;
  chain[2].y := 0; chain[3].x := 8; chain[3].y := -2; chain[4].x := 11; chain[4].y := 2;

  Slots(7); Points('plotStraight', plotStraight(@s, 7, -10, 20, 300, -45, 0, SpacingSlowMiddle), s,
    vqbSamplerPointCount(7, SpacingSlowMiddle));
  Slots(9); Points('plotQuad', plotQuad(@s, 9, 0, 0, 50, 100, 100, 0, 0, SpacingAccelerating), s,
    vqbSamplerPointCount(9, SpacingAccelerating));
  Slots(9); Points('plotCubic', plotCubic(@s, 9, 0, 0, 30, 90, 70, -90, 100, 0, 0, SpacingFastMiddle), s,
    vqbSamplerPointCount(9, SpacingFastMiddle));
  Slots(8); Points('plotEllipse', plotEllipse(@s, 8, 50, 30, 10, 300, 0, 0, SpacingUniform), s,
    vqbSamplerPointCount(8, SpacingUniform));
  WriteLn('getCom1Quad', Bits(getCom1Quad(p0, p1, p2)));
  WriteLn('getCom1Cubic', Bits(getCom1Cubic(p0, p1, p2, p3)));
  q[0] := getQPoint(17.75, 40, 30, p0, p1, p2); Points('getQPoint', True, q, 1);
  q[0] := getCPoint(5.5, 20, 12.5, p0, p1, p2, p3); Points('getCPoint', True, q, 1);
  Slots(10); Points('plotList', plotList(@path, 7, @s, 10, 0, 0, 0, 0, 0, SpacingSlowMiddle), s,
    vqbPathPointCount(7, 10, SpacingSlowMiddle));
  Slots(10); Points('plotQuads', plotQuads(@path, 7, @s, 10, 0, 0, 0, 0, 0, 0, 0, SpacingUniform), s,
    vqbPathPointCount(7, 10, SpacingUniform));
  Slots(10); Points('plotCurves', plotCurves(@path, 7, @s, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    SpacingAccelerating), s, vqbPathPointCount(7, 10, SpacingAccelerating));
  n := calcQuadPoints(@chain, vqbQuadChainReads(4));
  WriteLn('calcQuadPoints ', n);
  Points('getQuadPoints', getQuadPoints(@q, n, @chain, 4), q, n);
  Points('plotStraightPoints', plotStraightPoints(@q, 0, 0, 0, 90, -40, 6, 1, 1, 0), q,
    vqbStraightPointCount(6, 1, 1, 0));
  Slots(6); Points('plotQuadPoints', plotQuadPoints(@s, 0, 0, 0, 40, 80, 100, 0, 6, 0), s,
    vqbSteppedPointCount(6, 0));
  Slots(6); Points('plotCubicPoints', plotCubicPoints(@s, 0, 0, 0, 20, 60, 80, -60, 100, 0, 6, 1), s,
    vqbSteppedPointCount(6, 1));
  Slots(7); Points('plotEllipsePoints', plotEllipsePoints(@s, 0, 40, 25, 30, 0, 7, 0, 1, 0, 12.5, 200), s,
    vqbSteppedPointCount(7, 1));
  Points('plotRectanglePoints', plotRectanglePoints(@q, 0, 0, 0, 120, 80, 40, 10, 250, 0, 0, 1), q,
    vqbRectanglePointCount(40, 10, 250));
  Points('getPolyPoints', getPolyPoints(@q, 5, -5, 5, 18, 100), q, vqbPolyPointCount(5));
  Points('getStarPoints', getStarPoints(@q, 0, 0, 5, 90, 40, 100), q, vqbStarPointCount(5));
  Points('getGearPoints', getGearPoints(@q, 10, 20, 4, 0, 50, 100, 4, 20), q, vqbGearPointCount(4, 4));
  Points('getBurstPoints', getBurstPoints(@q, 0, 0, 3, 45, 30, 90), q, vqbBurstPointCount(3));
  WriteLn('calcBurstPoints ', calcBurstPoints(6, 30, 90));
  Points('getRoundRectPoints', getRoundRectPoints(@q, 10, 20, 0, 200, 100), q,
    vqbRoundRectPointCount(200, 100));
  line := 'getPointsStar ' + IntToStr(getPointsStar(@idx, 6));
  for i := 0 to vqbIndexCount(6) - 1 do
    line := line + ' ' + IntToStr(idx[i]);
  WriteLn(line);
  WriteLn('reorientLast ', reorientLast(1), ' ', reorientLast(6));

  { One refusal per family, into an array of fill values. }
  FillQ; Refused('plotStraight with profile 4', plotStraight(@q, 5, 0, 0, 9, 9, 0, 4),
    vqbSamplerRefusal(5, 4), 'profile is above 3', vqbSamplerPointCount(5, 4));
  FillQ; Refused('plotList with pathCount -1', plotList(@path, -1, @q, 5, 0, 0, 0, 0, 0, 0),
    vqbPathRefusal(-1, 5, 0), 'pathCount is negative', vqbPathPointCount(-1, 5, 0));
  FillQ; Refused('plotStraightPoints accelerated with count -2',
    plotStraightPoints(@q, 0, 0, 0, 9, 9, -2, 1, 1, 1), vqbStraightRefusal(-2, 1),
    'an accelerated walk with count below -1', vqbStraightPointCount(-2, 1, 1, 1));
  FillQ; Refused('plotQuadPoints accelerated with count -1',
    plotQuadPoints(@q, 0, 0, 0, 5, 5, 9, 9, -1, 1), vqbSteppedRefusal(-1, 1),
    'an accelerated walk with a negative count', vqbSteppedPointCount(-1, 1));
  FillQ; Refused('plotRectanglePoints with step 0',
    plotRectanglePoints(@q, 0, 0, 0, 50, 50, 0, 0, 90, 0, 0, 0), vqbRectangleRefusal(0),
    'step is below 1', vqbRectanglePointCount(0, 0, 90));
  FillQ; Refused('getGearPoints with 2 teeth', getGearPoints(@q, 0, 0, 2, 0, 5, 9, 0, 0),
    vqbCornersRefusal(2), 'fewer than 3 corners', vqbGearPointCount(2, 0));
  FillQ; Refused('getRoundRectPoints 9 wide', getRoundRectPoints(@q, 0, 0, 0, 9, 50),
    vqbRoundRectRefusal(9, 50), 'width is below 10', vqbRoundRectPointCount(9, 50));
  FillQ; n := calcQuadPoints(@chain, vqbQuadChainReads(4));
  Check(not getQuadPoints(@q, n - 1, @chain, 4), 'getQuadPoints with room for one point less was not refused');
  Check((q[n - 1].x = Fill) and (q[n - 1].y = Fill), 'getQuadPoints wrote at its capacity');
  Check(vqbSamplerRefusal(5, 0) = nil, 'vqbSamplerRefusal names a cause for a call that is not refused');
  if failed then
    Halt(1);
end.
