// The playground page in headless Chromium, driven as a person would: it
// loads with no console error, choosing an export and changing a field
// changes the drawing and the call, a refused call shows its cause, the
// points of a few calls equal the native library's, the animation advances,
// hovering names a point, and the page fits a phone. Each state is saved as a
// screenshot in VQB_SCREENSHOTS.
import test from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import http from "node:http";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

const env = process.env;
const require = createRequire(path.join(env.VQB_NODE_MODULES, "package.json"));
const puppeteer = require("puppeteer-core");
const shots = env.VQB_SCREENSHOTS;
const profile = env.VQB_BROWSER_PROFILE;
const table = readFileSync(env.VQB_NATIVE_TABLE, "utf8").trim().split("\n").map((l) => JSON.parse(l));
const url = pathToFileURL(env.VQB_PLAYGROUND).href;
const vqb = await import(pathToFileURL(env.VQB_JS_MODULE).href);

rmSync(shots, { recursive: true, force: true });
mkdirSync(shots, { recursive: true });
rmSync(profile, { recursive: true, force: true }); // a fresh profile every run

const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile];
// The sandbox cannot start as root; anyone else keeps it.
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

const browser = await puppeteer.launch({ executablePath: env.CHROMIUM || "/usr/bin/chromium", headless: false,
                                         args, defaultViewport: { width: 1280, height: 1000 } });
const page = await browser.newPage();
const problems = [];
page.on("console", (m) => { if (m.type() === "error" || m.type() === "warning") problems.push(m.type() + ": " + m.text()); });
page.on("pageerror", (e) => problems.push("page error: " + e.message));
page.on("requestfailed", (r) => problems.push("request failed: " + r.url().slice(0, 80)));
page.on("request", (r) => { if (!/^(file|data):/.test(r.url())) problems.push("network request: " + r.url()); });

let shotNo = 0;
async function shot(name, fullPage = true) {
  const file = path.join(shots, String(++shotNo).padStart(2, "0") + "-" + name + ".png");
  await page.screenshot({ path: file, fullPage });
  return file;
}

const drawing = () => page.$eval("#plot", (e) => e.innerHTML);
const code = (lang) => page.$eval("#code-" + lang, (e) => e.textContent);
const body = (key) => page.$eval("body", (e, k) => e.dataset[k], key);

async function setField(id, value) {
  // As typed: select the field's text, type over it; the input event fires.
  await page.click("#f-" + id, { count: 3 });
  await page.keyboard.type(String(value));
}

test.after(async () => { await browser.close(); });

test("the page loads with no console error and draws its first call", async () => {
  await page.goto(url, { waitUntil: "load" });
  await page.waitForSelector("body[data-status=ready]", { timeout: 30000 });
  assert.deepEqual(await page.evaluate(() => window.vqbErrors), []);
  assert.equal(await body("export"), "plotStraight");
  assert.equal(await body("points"), "20");
  assert.equal(await page.$$eval("#plot circle.pt", (c) => c.length), 20);
  assert.equal(await page.$$eval("#export option", (o) => o.length), 26, "every export can be chosen");
  assert.ok((await page.$$eval("#plot text.tick", (t) => t.length)) > 6, "axes carry coordinates");
  await shot("loaded-plotStraight");
  assert.deepEqual(problems, []);
});

test("choosing an export and changing a field changes the drawing and the call", async () => {
  await page.select("#export", "getStarPoints");
  await page.waitForFunction(() => document.body.dataset.export === "getStarPoints");
  assert.equal(await page.$("#f-ignored4"), null);
  const before = await drawing();
  assert.match(await code("c"), /getStarPoints\(points, 0, 0, 5, 90, 38, 95\);/);
  assert.equal(await body("points"), "11", "2 tips + 1 points");
  await shot("getStarPoints-5-tips");
  await setField("tips", 7);
  await page.waitForFunction(() => document.body.dataset.points === "15");
  assert.notEqual(await drawing(), before, "the drawing follows the field");
  assert.match(await code("c"), /PointD points\[15\]; {2}\/\* vqbStarPointCount\(tips\) \*\/\nVqbBool ok = getStarPoints\(points, 0, 0, 7, 90, 38, 95\);/);
  assert.match(await code("py"), /vorlanqb\.get_star_points\(cx=0, cy=0, tips=7, start_angle=90, inner_radius=38, outer_radius=95\)/);
  assert.match(await code("cs"), /Vqb\.GetStarPoints\(cx: 0, cy: 0, tips: 7, startAngle: 90, innerRadius: 38, outerRadius: 95\);/);
  assert.match(await code("js"), /vqb\.getStarPoints\(\{ cx: 0, cy: 0, tips: 7, startAngle: 90, innerRadius: 38, outerRadius: 95 \}\)/);
  // The slider moves the same value.
  const sliderBefore = await drawing();
  await page.$eval("#s-innerRadius", (s) => { s.value = "70"; s.dispatchEvent(new Event("input", { bubbles: true })); });
  assert.equal(await page.$eval("#f-innerRadius", (e) => e.value), "70");
  assert.notEqual(await drawing(), sliderBefore);
  assert.match(await code("c"), /getStarPoints\(points, 0, 0, 7, 90, 70, 95\)/);
  // Copy puts the call on the clipboard and says so.
  const copyButtons = await page.$$("#codes .code button");
  assert.equal(copyButtons.length, 4, "one Copy per language");
  await copyButtons[3].click();
  await page.waitForFunction(() => document.querySelectorAll("#codes .code button")[3].textContent === "Copied");
  await shot("getStarPoints-7-tips");
  assert.deepEqual(problems, []);
});

test("a refused call shows its cause instead of a drawing", async () => {
  await setField("tips", 2);
  await page.waitForFunction(() => document.body.dataset.refused === "1");
  assert.equal(await page.$eval("#cause", (e) => e.textContent), "fewer than 3 corners");
  assert.ok(await page.$eval("#refusal", (e) => getComputedStyle(e).display !== "none"));
  assert.equal(await page.$$eval("#plot circle.pt", (c) => c.length), 0, "no points drawn");
  assert.match(await code("js"), /throws VorlanqBError: fewer than 3 corners/);
  await shot("getStarPoints-refused");
  await page.select("#export", "plotStraight");
  await page.select("#f-profile", "4");
  await page.waitForFunction(() => document.body.dataset.refused === "1");
  assert.equal(await page.$eval("#cause", (e) => e.textContent), "profile is above 3");
  await shot("plotStraight-profile-refused");
  // A path the form cannot read is no call at all: the page says why and stays up.
  await page.select("#export", "plotList");
  await page.waitForFunction(() => document.body.dataset.export === "plotList");
  await page.$eval("#f-path", (t) => { t.value = "0, 0\n10, x"; t.dispatchEvent(new Event("input", { bubbles: true })); });
  await page.waitForFunction(() => document.body.dataset.refused === "1");
  assert.match(await page.$eval("#cause", (e) => e.textContent), /two numbers/);
  assert.match(await page.$eval("#codes", (e) => e.textContent), /^No call: /);
  await shot("plotList-unreadable-path");
  await page.$eval("#f-path", (t) => { t.value = "0, 0\n10, 0\n10, 10"; t.dispatchEvent(new Event("input", { bubbles: true })); });
  await page.waitForFunction(() => document.body.dataset.refused === "0");
  assert.match(await code("js"), /path: \[\[0, 0\], \[10, 0\], \[10, 10\]\]/);
  assert.deepEqual(problems, []);
});

test("the page's points equal the native library's, bit for bit", async () => {
  // Exports whose results do not pass through the platform's sine and cosine
  // (those agree bit for bit once the library has its own; the module's
  // test holds them to the native table).
  const names = ["plotStraight", "plotCubic", "plotCurves", "plotQuadPoints", "getRoundRectPoints"];
  for (const fn of names) {
    const rows = table.filter((r) => r.fn === fn && r.ret === 1 && r.out.length >= 64 && r.args.biases).slice(0, 2);
    if (rows.length === 0) rows.push(table.find((r) => r.fn === fn && r.ret === 1 && r.out.length >= 64));
    for (const row of rows) {
      const got = await page.evaluate((row) => {
        const view = new DataView(new ArrayBuffer(8));
        const decode = (v) => {
          if (typeof v === "string" && v.startsWith("d:")) { view.setBigUint64(0, BigInt("0x" + v.slice(2))); return view.getFloat64(0); }
          return Array.isArray(v) ? v.map(decode) : v;
        };
        const o = {};
        for (const [k, v] of Object.entries(row.args)) o[k] = decode(v);
        window.vqbPlayground.load(row.fn, o);
        const pts = window.vqbPlayground.points();
        if (!pts) return "no points: " + window.vqbPlayground.refused();
        const bytes = new Uint8Array(new Float64Array(pts).buffer);
        return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
      }, row);
      assert.equal(got, row.out, fn + " " + JSON.stringify(row.args).slice(0, 120));
      assert.equal(Number(await body("points")), row.out.length / 32);
    }
  }
  await shot("native-row-getRoundRectPoints");
  assert.deepEqual(problems, []);
});

test("a stepped walk plays as an animation", async () => {
  await page.select("#export", "plotEllipsePoints");
  await page.waitForFunction(() => document.body.dataset.export === "plotEllipsePoints");
  await setField("count", 24);
  await page.waitForFunction(() => document.body.dataset.points === "24");
  assert.equal(await body("frame"), "0");
  const marker0 = await page.$eval("#marker", (m) => m.getAttribute("cx") + "," + m.getAttribute("cy"));
  await page.$eval("#fps", (e) => { e.value = "20"; e.dispatchEvent(new Event("change")); });
  await page.click("#playButton");
  await page.waitForFunction(() => Number(document.body.dataset.frame) >= 5, { timeout: 5000 });
  const marker1 = await page.$eval("#marker", (m) => m.getAttribute("cx") + "," + m.getAttribute("cy"));
  assert.notEqual(marker1, marker0, "the marker moved");
  assert.equal(await page.$eval("#playButton", (b) => b.textContent), "Pause");
  await shot("plotEllipsePoints-playing");
  await page.click("#playButton");
  const stopped = await body("frame");
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await body("frame"), stopped, "Pause stops the marker");
  assert.deepEqual(problems, []);
});

test("hovering a point shows its index and value", async () => {
  await page.select("#export", "plotList");
  await page.waitForFunction(() => document.body.dataset.export === "plotList");
  await page.$eval("#plot", (e) => e.scrollIntoView({ block: "center" }));
  const box = await page.$eval('#plot circle.pt[data-i="7"]', (c) => { const r = c.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  await page.mouse.move(box.x, box.y);
  await page.waitForFunction(() => document.getElementById("tip").style.display === "block");
  const tip = await page.$eval("#tip", (e) => e.textContent);
  const want = await page.evaluate(() => window.vqbPlayground.points().slice(14, 16));
  assert.equal(tip, "#7  (" + want[0] + ", " + want[1] + ")");
  await shot("plotList-hover");
  assert.deepEqual(problems, []);
});

test("every export draws its first call", async () => {
  const names = await page.$$eval("#export option", (o) => o.map((x) => x.value));
  for (const fn of names) {
    await page.select("#export", fn);
    await page.waitForFunction((fn) => document.body.dataset.export === fn, {}, fn);
    assert.equal(await body("refused"), "0", fn + " is not refused with its first values");
    const dots = await page.$$eval("#plot circle.pt", (c) => c.length);
    assert.ok(dots > 0, fn + " draws points");
    const result = await page.$eval("#result", (e) => e.textContent);
    assert.ok(result.length > 0, fn + " says what came back");
    const c = await code("c");
    assert.ok(c.includes(fn + "("), fn + " is the call shown");
    await shot("export-" + fn, false);
  }
  assert.deepEqual(problems, []);
});

test("dragging a control point moves its fields, the drawing and the call", async () => {
  await page.select("#export", "plotQuad");
  await page.waitForFunction(() => document.body.dataset.export === "plotQuad");
  const before = { drawing: await drawing(), c: await code("c"), y: await page.$eval("#f-controlY", (e) => Number(e.value)) };
  await page.$eval("#plot", (e) => e.scrollIntoView({ block: "center" })); // the pointer acts on what is on screen
  // The squares stand at start, control and end, in the order of the fields.
  const box = await page.$$eval("#plot rect.handle", (r) => r.map((e) => { const b = e.getBoundingClientRect(); return { x: b.x + b.width / 2, y: b.y + b.height / 2 }; }));
  assert.equal(box.length, 3);
  await page.mouse.move(box[1].x, box[1].y);
  await page.mouse.down();
  for (let k = 1; k <= 6; ++k) await page.mouse.move(box[1].x + 4 * k, box[1].y + 12 * k);
  await page.mouse.up();
  const after = { drawing: await drawing(), c: await code("c"), y: await page.$eval("#f-controlY", (e) => Number(e.value)) };
  assert.ok(after.y > before.y + 20, "controlY followed the pointer down the screen: " + before.y + " -> " + after.y);
  assert.equal(await page.$eval("#s-controlY", (e) => Number(e.value)), Math.min(after.y, 500), "the slider too");
  assert.notEqual(after.drawing, before.drawing);
  assert.ok(after.c.includes("plotQuad(slots, 20, 20, 200, ") && after.c !== before.c, "the call carries the new control point");
  const end = await page.$eval("#f-endX", (e) => Number(e.value));
  assert.equal(end, 380, "the other fields stay");
  await shot("plotQuad-dragged");
  assert.deepEqual(problems, []);
});

// What the shown C call leaves behind, as hex of its bytes: the array it
// filled, or its value.
function cPrinter(info, count) {
  const hex = (what, bytes) => "{ const unsigned char *b = (const unsigned char *)" + what + "; size_t i;" +
    " for (i = 0; i < " + bytes + "; ++i) printf(\"%02x\", b[i]); }";
  if (info.result === "bool" || info.result === "one") {
    const param = info.params.find((p) => p.name === info.writes);
    return hex(info.writes, count * (param.type.includes("int32_t") ? 4 : 16));
  }
  if (info.result === "double") return hex("&length", 8);
  if (info.result === "point") return hex("&point", 16);
  return "printf(\"%d\", " + (info.name === "calcBurstPoints" ? "length" : info.name === "reorientLast" ? "opposite" : "n") + ");";
}

// The same for the Python call (the package vorlanqb on the native library)...
function pyPrinter(info) {
  if (info.result === "bool") return "print(points.tobytes().hex())";
  if (info.result === "one") return "print(indices.astype('<i4').tobytes().hex())";
  if (info.result === "double") return "import struct\nprint(struct.pack('<d', length).hex())";
  if (info.result === "point") return "import struct\nprint(struct.pack('<dd', point[0], point[1]).hex())";
  return "print(" + (info.name === "calcBurstPoints" ? "length" : info.name === "reorientLast" ? "opposite" : "n") + ")";
}

// ... and for the C# call (Vqb of VorlanqB.Net.dll, under Mono).
function csProgram(info, snippet) {
  const [using, ...lines] = snippet.split("\n");
  const hex = "static string Hex(double v) { return System.BitConverter.ToString(System.BitConverter.GetBytes(v)).Replace(\"-\", \"\").ToLowerInvariant(); }\n" +
    "  static string HexI(int v) { return System.BitConverter.ToString(System.BitConverter.GetBytes(v)).Replace(\"-\", \"\").ToLowerInvariant(); }";
  let print;
  if (info.result === "bool") print = "var sb = new System.Text.StringBuilder(); foreach (var p in points) sb.Append(Hex(p.X)).Append(Hex(p.Y)); System.Console.Write(sb);";
  else if (info.result === "one") print = "var sb = new System.Text.StringBuilder(); foreach (var i in indices) sb.Append(HexI(i)); System.Console.Write(sb);";
  else if (info.result === "double") print = "System.Console.Write(Hex(length));";
  else if (info.result === "point") print = "System.Console.Write(Hex(point.X) + Hex(point.Y));";
  else print = "System.Console.Write(" + (info.name === "calcBurstPoints" ? "length" : info.name === "reorientLast" ? "opposite" : "n") + ");";
  return using + "\nstatic class Program {\n  " + hex + "\n  static void Main() {\n    " + lines.join("\n    ") + "\n    " + print + "\n  }\n}\n";
}

// A tool the check needs; in CI its absence fails the test.
function have(tool) {
  try { execFileSync("sh", ["-c", "command -v " + tool], { stdio: "ignore" }); return true; } catch { return false; }
}

const hexOfNumbers = (values, ints) => Buffer.from((ints ? new Int32Array(values) : new Float64Array(values)).buffer).toString("hex");

test("the copied calls run: C, Python and C# against the native library, JavaScript against the module", async () => {
  const work = path.join(shots, "..", "copied");
  rmSync(work, { recursive: true, force: true });
  mkdirSync(work, { recursive: true });
  const root = path.join(env.VQB_INCLUDE_DIR, "..");
  // The library's soname carries the major version of the API description.
  const major = JSON.parse(readFileSync(path.join(root, "api", "vorlanqb.api.json"), "utf8")).version.split(".")[0];
  const python = env.VQB_PYTHON || "/usr/bin/python3";
  const pyEnv = { ...process.env, PYTHONPATH: path.join(root, "bindings", "python"),
                  VORLANQB_LIBRARY: path.join(env.VQB_NATIVE_LIB_DIR, "libVorlanqB.so." + major) };
  let pyOk = have(python);
  if (pyOk) {
    try { execFileSync(python, ["-c", "import vorlanqb"], { env: pyEnv, stdio: "ignore" }); } catch { pyOk = false; }
  }
  const csOk = have("mcs") && have("mono");
  const ci = env.CI === "true";
  assert.ok(pyOk || !ci, "Python with numpy and cffi, for the Python call");
  assert.ok(csOk || !ci, "mcs and mono, for the C# call");
  const csDll = path.join(work, "VorlanqB.Net.dll");
  if (csOk) {
    const dn = path.join(root, "bindings", "dotnet");
    execFileSync("mcs", ["-nologo", "-unsafe", "-target:library", "-out:" + csDll, path.join(dn, "VorlanqB.Generated.cs"),
                         path.join(dn, "VorlanqB.cs")]);
    // The dllmap template, configured as bindings/dotnet/CMakeLists.txt does.
    writeFileSync(csDll + ".config", readFileSync(path.join(dn, "VorlanqB.Net.dll.config"), "utf8")
      .replaceAll("@PROJECT_VERSION_MAJOR@", major));
  }
  const ran = { c: 0, js: 0, py: 0, cs: 0 };
  // Exports that use no sine or cosine, so the native C call gives the page's bits.
  const rows = [["plotStraight", { biasMode: "ramp" }], ["plotCurves", {}], ["getQPoint", {}], ["getCom1Cubic", {}],
                ["getQuadPoints", {}], ["calcQuadPoints", {}], ["plotCubicPoints", {}], ["getRoundRectPoints", {}],
                ["getPointsStar", {}], ["reorientLast", {}]];
  for (const [fn, how] of rows) {
    await page.select("#export", fn);
    await page.waitForFunction((fn) => document.body.dataset.export === fn, {}, fn);
    if (how.biasMode) await page.select("#f-biasMode", how.biasMode);
    const info = vqb.FUNCTIONS.find((f) => f.name === fn);
    const count = Number(await body("points"));
    const want = await page.evaluate(() => window.vqbPlayground.points()); // the page's own points
    const c = await code("c");
    const js = await code("js");

    // C: the shown lines inside main, then the bytes they produced.
    const [include, ...body_] = c.split("\n");
    const src = include + "\n#include <stdio.h>\nint main(void) {\n" + body_.join("\n") + "\n" + cPrinter(info, count) + "\n  return 0;\n}\n";
    const cFile = path.join(work, fn + ".c"), exe = path.join(work, fn);
    writeFileSync(cFile, src);
    execFileSync(env.HOST_CC || "cc", ["-std=c99", "-Wall", "-Werror", "-Wno-unused-variable", "-I" + env.VQB_INCLUDE_DIR, cFile,
                                       "-L" + env.VQB_NATIVE_LIB_DIR, "-lVorlanqB", "-Wl,-rpath," + env.VQB_NATIVE_LIB_DIR, "-o", exe]);
    const cOut = execFileSync(exe, { encoding: "utf8" });

    // JavaScript: the shown lines with the module's path, then the same bytes.
    const name = js.match(/^const (\w+) = /m)[1];
    const jsSrc = js.replace('"vorlanqb"', JSON.stringify(pathToFileURL(env.VQB_JS_MODULE).href)) +
      "\nconst v = " + name + ";\nconsole.log(ArrayBuffer.isView(v) ? Buffer.from(v.buffer, v.byteOffset, v.byteLength).toString('hex') : JSON.stringify(v));\n";
    const jsFile = path.join(work, fn + ".mjs");
    writeFileSync(jsFile, jsSrc);
    const jsOut = execFileSync(process.execPath, [jsFile], { encoding: "utf8" }).trim();
    ran.c += 1;
    ran.js += 1;

    // Python and C#: the shown lines, then the same bytes.
    let pyOut = null, csOut = null;
    if (pyOk) {
      const pyFile = path.join(work, fn + ".py");
      writeFileSync(pyFile, (await code("py")) + "\n" + pyPrinter(info) + "\n");
      pyOut = execFileSync(python, [pyFile], { env: pyEnv, encoding: "utf8" }).trim();
      ran.py += 1;
    }
    if (csOk) {
      const csFile = path.join(work, fn + ".cs"), csExe = path.join(work, fn + ".exe");
      writeFileSync(csFile, csProgram(info, await code("cs")));
      execFileSync("mcs", ["-nologo", "-r:" + csDll, "-out:" + csExe, csFile]);
      csOut = execFileSync("mono", [csExe], { encoding: "utf8", cwd: work,
                                              env: { ...process.env, LD_LIBRARY_PATH: env.VQB_NATIVE_LIB_DIR } }).trim();
      ran.cs += 1;
    }
    const others = (w) => {
      if (pyOut !== null) assert.equal(pyOut, w, fn + ": the Python call against the page");
      if (csOut !== null) assert.equal(csOut, w, fn + ": the C# call against the page");
    };

    if (want) {
      const w = hexOfNumbers(want, false);
      assert.equal(cOut, w, fn + ": the C call's points, native, against the page's");
      assert.equal(jsOut, w, fn + ": the JavaScript call's points against the page's");
      others(w);
    } else if (info.result === "one") {
      const w = hexOfNumbers(Array.from({ length: count }, (_, i) => i), true);
      assert.equal(cOut, w, fn);
      assert.equal(jsOut, w, fn);
      others(w);
    } else {
      // A value: the page shows it in the result line.
      const direct = vqb[fn](await page.evaluate(() => window.vqbPlayground.options()));
      const cValue = info.result === "int" ? Number(cOut) : info.result === "double" ? Buffer.from(cOut, "hex").readDoubleLE(0)
        : { x: Buffer.from(cOut, "hex").readDoubleLE(0), y: Buffer.from(cOut, "hex").readDoubleLE(8) };
      assert.deepEqual(cValue, direct, fn + ": the C call's value");
      assert.deepEqual(JSON.parse(jsOut), direct, fn + ": the JavaScript call's value");
      // Python and C# print a value's bits, or an int.
      const bitsOf = info.result === "int" ? String(direct) : info.result === "double" ? hexOfNumbers([direct], false)
        : hexOfNumbers([direct.x, direct.y], false);
      others(bitsOf);
    }
  }
  console.log("copied calls run: " + JSON.stringify(ran));
  assert.deepEqual(problems, []);
});

test("the package's module loads in a browser as an ES module file", async () => {
  // Module scripts are fetched, and file:// refuses that; a server on the
  // loopback address serves the package as a site would.
  const html = "<!DOCTYPE html><script type=\"module\">" +
    "import { plotStraight, getGearPoints, VorlanqBError } from \"./vorlanqb.mjs\";" +
    "window.line = Array.from(plotStraight({ count: 4, startX: 0, startY: 0, endX: 100, endY: 200 }));" +
    "window.gear = getGearPoints({ cx: 0, cy: 0, teeth: 4, startAngle: 0, innerRadius: 50, outerRadius: 100, hubCount: 4, hubRadius: 0 }).length;" +
    "try { plotStraight({ count: 1, startX: 0, startY: 0, endX: 1, endY: 1, profile: 4 }); } catch (e) { window.refused = e instanceof VorlanqBError && e.cause; }" +
    "</script>";
  const server = http.createServer((req, res) => {
    if (req.url === "/") res.writeHead(200, { "content-type": "text/html" }).end(html);
    else if (req.url === "/vorlanqb.mjs") res.writeHead(200, { "content-type": "text/javascript" }).end(readFileSync(env.VQB_JS_MODULE));
    else if (req.url === "/favicon.ico") res.writeHead(204).end();
    else res.writeHead(404).end();
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const site = await browser.newPage();
  const errors = [];
  site.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  site.on("pageerror", (e) => errors.push(e.message));
  try {
    await site.goto("http://127.0.0.1:" + server.address().port + "/", { waitUntil: "load" });
    await site.waitForFunction(() => window.refused !== undefined, { timeout: 20000 });
    assert.deepEqual(await site.evaluate(() => window.line), [0, 0, 25, 50, 50, 100, 75, 150]);
    assert.equal(await site.evaluate(() => window.gear), 44);
    assert.equal(await site.evaluate(() => window.refused), "profile is above 3");
    assert.deepEqual(errors, []);
  } finally {
    await site.close();
    server.close();
  }
});

test("the page fits a phone-sized window", async () => {
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await page.select("#export", "getGearPoints");
  await page.waitForFunction(() => document.body.dataset.export === "getGearPoints");
  const widths = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
  assert.ok(widths[0] <= widths[1], "no sideways scrolling: " + widths.join(" > "));
  const plot = await page.$eval("#plot", (e) => e.getBoundingClientRect().width);
  assert.ok(plot > 300, "the drawing uses the width");
  await shot("phone-getGearPoints");
  await page.setViewport({ width: 1280, height: 1000 });
  await page.waitForFunction(() => document.documentElement.clientWidth > 1000);
  await shot("desktop-getGearPoints");
  assert.deepEqual(problems, []);
});
