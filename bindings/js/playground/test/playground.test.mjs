// The playground page in headless Chromium, driven as a person would: it
// loads with no console error; choosing an export and changing a field
// changes the drawing and the call; a refused call names and marks its
// field; the page's points equal the native library's; the URL holds the
// state (a reload and a link reproduce the drawing, back and forward step
// through edits); the four downloads; every program shown runs as pasted
// and prints the page's points; the true curve, the ghost and the gear's
// hole; hover, keyboard and touch; a million points; the phone layout; the
// dark theme; and axe-core's accessibility rules. Each state is saved as a
// screenshot in VQB_SCREENSHOTS.
import test from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import http from "node:http";
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

const env = process.env;
const require = createRequire(path.join(env.VQB_NODE_MODULES, "package.json"));
const puppeteer = require("puppeteer-core");
const axePath = require.resolve("axe-core/axe.min.js");
const shots = env.VQB_SCREENSHOTS;
const profile = env.VQB_BROWSER_PROFILE;
const table = readFileSync(env.VQB_NATIVE_TABLE, "utf8").trim().split("\n").map((l) => JSON.parse(l));
const url = pathToFileURL(env.VQB_PLAYGROUND).href;
const vqb = await import(pathToFileURL(env.VQB_JS_MODULE).href);
const work = path.join(shots, "..", "playground_work");

rmSync(shots, { recursive: true, force: true });
mkdirSync(shots, { recursive: true });
rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });
rmSync(profile, { recursive: true, force: true }); // a fresh profile every run

const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile];
// The sandbox cannot start as root; anyone else keeps it.
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

const browser = await puppeteer.launch({ executablePath: env.CHROMIUM || "/usr/bin/chromium", headless: false,
                                         args, defaultViewport: { width: 1280, height: 1000 } });
const page = await browser.newPage();
const problems = [];
function watch(p) {
  p.on("console", (m) => { if (m.type() === "error" || m.type() === "warning") problems.push(m.type() + ": " + m.text()); });
  p.on("pageerror", (e) => problems.push("page error: " + e.message));
  p.on("requestfailed", (r) => { if (!/^blob:/.test(r.url())) problems.push("request failed: " + r.url().slice(0, 80)); });
  p.on("request", (r) => { if (!/^(file|data|blob):/.test(r.url())) problems.push("network request: " + r.url()); });
}
watch(page);

let shotNo = 0;
async function shot(name, fullPage = true, on = page) {
  const file = path.join(shots, String(++shotNo).padStart(2, "0") + "-" + name + ".png");
  await on.screenshot({ path: file, fullPage });
  return file;
}

const drawing = () => page.$eval("#plot", (e) => e.innerHTML);
const code = (lang) => page.$eval("#code-" + lang, (e) => e.textContent);
const body = (key, on = page) => on.$eval("body", (e, k) => e.dataset[k], key);
const waitExport = (fn, on = page) => on.waitForFunction((fn) => document.body.dataset.export === fn, {}, fn);
const pagePoints = (on = page) => on.evaluate(() => window.vqbPlayground.points());
const hexOfNumbers = (values, ints) => Buffer.from((ints ? new Int32Array(values) : new Float64Array(values)).buffer).toString("hex");

async function setField(id, value) {
  // As typed: select the field's text, type over it; the input event fires.
  await page.click("#f-" + id, { count: 3 });
  await page.keyboard.type(String(value));
}
// The drawing redrawn for the window's size, and all its dots painted.
const settle = (on = page) => on.waitForFunction(() => Number(document.body.dataset.plotWidth) === document.getElementById("plot").clientWidth &&
                                                      document.body.dataset.painted === "1");
async function choose(fn) {
  await page.select("#export", fn);
  await waitExport(fn);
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
  assert.match(await page.evaluate(() => location.hash), /^#fn=plotStraight&count=20&startX=20&/, "the URL holds the call");
  await shot("loaded-plotStraight");
  assert.deepEqual(problems, []);
});

test("choosing an export and changing a field changes the drawing, the call and its explanation", async () => {
  await choose("getStarPoints");
  assert.equal(await page.$("#f-ignored4"), null);
  const before = await drawing();
  assert.match(await code("c"), /if \(!getStarPoints\(points, 0, 0, 5, 90, 38, 95\)\) \{/);
  assert.equal(await body("points"), "11", "2 tips + 1 points");
  // Each parameter says what it means, in what unit, and what is refused.
  const doc = await page.$eval("#doc-tips", (e) => e.textContent);
  assert.match(doc, /tips/);
  assert.match(doc, /count · VQB_MIN_CORNERS \(3\) or more; fewer is refused/, "unit, range and refusal from the API description");
  assert.match(await page.$eval("#doc-startAngle", (e) => e.textContent), /counter-clockwise/);
  assert.match(await page.$eval("#doc-startAngle", (e) => e.textContent), /degrees/);
  await shot("getStarPoints-5-tips");
  await setField("tips", 7);
  await page.waitForFunction(() => document.body.dataset.points === "15");
  assert.notEqual(await drawing(), before, "the drawing follows the field");
  assert.match(await code("c"), /static PointD points\[15\]; \/\* vqbStarPointCount\(tips\) \*\/[\s\S]*if \(!getStarPoints\(points, 0, 0, 7, 90, 38, 95\)\)/);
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

test("a refused call names the field that caused it, in the parameter's own name, and marks it", async () => {
  // The outlines' corner counts, each by its own name.
  for (const [fn, field, value, cause] of [["getStarPoints", "tips", 2, "fewer than 3 tips"], ["getGearPoints", "teeth", 2, "fewer than 3 teeth"],
                                           ["getBurstPoints", "spikes", 2, "fewer than 3 spikes"], ["getPolyPoints", "corners", 2, "fewer than 3 corners"],
                                           ["getRoundRectPoints", "height", 2, "height is below 10"],
                                           ["plotRectanglePoints", "step", 0, "step is below 1"], ["plotStraight", "count", -1, "count is negative"]]) {
    await choose(fn);
    await setField(field, value);
    await page.waitForFunction(() => document.body.dataset.refused === "1");
    assert.equal(await page.$eval("#cause", (e) => e.textContent), cause, fn);
    assert.match(await page.$eval("#refusal .fields", (e) => e.textContent), new RegExp("field " + field + "$"));
    assert.deepEqual(await page.$$eval(".param.bad", (e) => e.map((x) => x.id)), ["param-" + field], fn + ": the field is marked");
    assert.equal(await page.$eval("#f-" + field, (e) => e.getAttribute("aria-invalid")), "true");
    assert.equal(await page.$$eval("#plot circle.pt", (c) => c.length), 0, "no points drawn");
    if (fn === "getGearPoints") await shot("getGearPoints-refused-teeth");
  }
  assert.match(await code("js"), /throws VorlanqBError: count is negative/);
  await choose("plotStraight");
  assert.equal(await page.$$eval(".param.bad", (e) => e.length), 0, "a good call marks nothing");
  await page.select("#f-profile", "4");
  await page.waitForFunction(() => document.body.dataset.refused === "1");
  assert.equal(await page.$eval("#cause", (e) => e.textContent), "profile is above 3");
  assert.deepEqual(await page.$$eval(".param.bad", (e) => e.map((x) => x.id)), ["param-profile"]);
  await shot("plotStraight-profile-refused");
  // A path the form cannot read is no call at all: the page says why and stays up.
  await choose("plotList");
  await page.$eval("#f-path", (t) => { t.value = "0, 0\n10, x"; t.dispatchEvent(new Event("input", { bubbles: true })); });
  await page.waitForFunction(() => document.body.dataset.refused === "1");
  assert.match(await page.$eval("#cause", (e) => e.textContent), /two numbers/);
  assert.match(await page.$eval("#codes", (e) => e.textContent), /^No call: /);
  assert.deepEqual(await page.$$eval(".param.bad", (e) => e.map((x) => x.id)), ["param-path"]);
  await shot("plotList-unreadable-path");
  await page.$eval("#f-path", (t) => { t.value = "0, 0\n10, 0\n10, 10"; t.dispatchEvent(new Event("input", { bubbles: true })); });
  await page.waitForFunction(() => document.body.dataset.refused === "0");
  assert.match(await code("js"), /path: \[\[0, 0\], \[10, 0\], \[10, 10\]\]/);
  assert.deepEqual(problems, []);
});

test("the page's points equal the native library's, bit for bit", async () => {
  const names = ["plotStraight", "plotCubic", "plotEllipse", "plotCurves", "plotQuadPoints", "getGearPoints", "getRoundRectPoints"];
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

test("the URL holds the whole state: a reload and a link open the same drawing, back and forward step through edits", async () => {
  await choose("plotCubic");
  await page.select("#f-profile", "2");
  await page.select("#f-biasMode", "ramp");
  await setField("biasA", -30);
  await page.click("#ghost");
  await page.$eval("#frame", (s) => { s.value = "6"; s.dispatchEvent(new Event("input", { bubbles: true })); });
  const hash = await page.evaluate(() => location.hash);
  assert.match(hash, /fn=plotCubic/);
  assert.match(hash, /profile=2/);
  assert.match(hash, /bias=ramp,-30,50/);
  assert.match(hash, /ghost=1/);
  assert.match(hash, /frame=5/);
  const want = await pagePoints();
  // A link opened in a new tab.
  const other = await browser.newPage();
  watch(other);
  await other.goto(url + hash, { waitUntil: "load" });
  await other.waitForSelector("body[data-status=ready]");
  assert.equal(await body("export", other), "plotCubic");
  assert.deepEqual(await pagePoints(other), want, "the link gives the same points");
  assert.equal(await body("frame", other), "5");
  assert.equal(await other.$eval("#f-profile", (e) => e.value), "2");
  assert.equal(await other.$eval("#f-biasMode", (e) => e.value), "ramp");
  assert.equal(await other.$eval("#f-biasA", (e) => e.value), "-30");
  assert.equal(await other.$eval("#ghost", (e) => e.checked), true);
  assert.ok((await other.$$eval("#plot .ghost circle", (c) => c.length)) > 0, "the ghost is drawn");
  await shot("link-plotCubic-ramp-ghost", true, other);
  await other.reload({ waitUntil: "load" });
  await other.waitForSelector("body[data-status=ready]");
  assert.deepEqual(await pagePoints(other), want, "a reload too");
  await other.close();
  // The short form of older links still opens its export.
  await page.goto(url + "#getGearPoints", { waitUntil: "load" });
  await page.waitForSelector("body[data-status=ready]");
  assert.equal(await body("export"), "getGearPoints");
  // Three steps: an export, then one field typed in (one step for its
  // keystrokes), then another field.
  await choose("getPolyPoints");
  await setField("corners", 12);
  await page.waitForFunction(() => document.body.dataset.points === "13");
  await page.$eval("#f-corners", (e) => e.dispatchEvent(new Event("change", { bubbles: true })));
  await setField("radius", 40);
  await page.waitForFunction(() => /radius=40/.test(location.hash));
  await page.goBack();
  await page.waitForFunction(() => /corners=12/.test(location.hash) && /radius=90/.test(location.hash) && document.body.dataset.points === "13");
  assert.equal(await page.$eval("#f-radius", (e) => e.value), "90", "back undoes the radius");
  await page.goBack();
  await page.waitForFunction(() => /corners=6&/.test(location.hash) && document.body.dataset.points === "7");
  await page.goBack();
  await waitExport("getGearPoints");
  await page.goForward();
  await waitExport("getPolyPoints");
  await page.goForward();
  await page.waitForFunction(() => document.body.dataset.points === "13");
  assert.equal(await page.$eval("#f-corners", (e) => e.value), "12", "forward redoes the corners");
  assert.deepEqual(problems, []);
});

test("the drawing and the points download as SVG, PNG, CSV and JSON", async () => {
  const dir = path.join(work, "downloads");
  mkdirSync(dir, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
  await choose("getGearPoints");
  const want = await pagePoints();
  const fetch = async (button, name) => {
    await page.click(button);
    const file = path.join(dir, name);
    for (let k = 0; k < 200 && !(existsSync(file) && !readdirSync(dir).some((f) => f.endsWith(".crdownload"))); ++k)
      await new Promise((r) => setTimeout(r, 50));
    return readFileSync(file);
  };
  const csv = (await fetch("#saveCSV", "vorlanqb-getGearPoints.csv")).toString("utf8").trim().split("\n");
  const call = JSON.parse(csv[0].replace(/^# /, ""));
  assert.equal(call.function, "getGearPoints");
  assert.equal(csv[1], "index,x,y");
  assert.equal(csv.length - 2, want.length / 2);
  assert.equal(hexOfNumbers(csv.slice(2).flatMap((l) => l.split(",").slice(1).map(Number))), hexOfNumbers(want), "CSV: the page's bits");
  const json = JSON.parse((await fetch("#saveJSON", "vorlanqb-getGearPoints.json")).toString("utf8"));
  assert.equal(hexOfNumbers(json.points.flat()), hexOfNumbers(want), "JSON: the page's bits");
  // The call it holds makes the same points with the module.
  assert.equal(hexOfNumbers(vqb[json.call.function](json.call.options)), hexOfNumbers(want), "JSON: its call runs");
  assert.match(json.call.link, /#fn=getGearPoints&/);
  const svg = (await fetch("#saveSVG", "vorlanqb-getGearPoints.svg")).toString("utf8");
  assert.match(svg, /^<\?xml[^]*<svg[^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"/);
  assert.equal((svg.match(/<circle[^>]*data-i=/g) || []).length, want.length / 2, "SVG: a dot per point");
  assert.ok(!/var\(--/.test(svg), "SVG: the colours are resolved");
  assert.ok(!/tabindex|class="handle/.test(svg), "SVG: the drawing without the page's handles");
  const png = await fetch("#savePNG", "vorlanqb-getGearPoints.png");
  assert.equal(png.subarray(0, 8).toString("hex"), "89504e470d0a1a0a", "PNG signature");
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
  const plot = await page.$eval("#plot", (e) => [e.clientWidth, e.clientHeight]);
  assert.deepEqual([width, height], [plot[0] * 2, plot[1] * 2], "PNG: the drawing at twice its size");
  // The saved SVG as a person opens it.
  const viewer = await browser.newPage();
  await viewer.goto(pathToFileURL(path.join(dir, "vorlanqb-getGearPoints.svg")).href);
  await shot("download-svg-getGearPoints", false, viewer);
  await viewer.goto(pathToFileURL(path.join(dir, "vorlanqb-getGearPoints.png")).href);
  await shot("download-png-getGearPoints", false, viewer);
  await viewer.close();
  assert.deepEqual(problems, []);
});

// ---- The programs, run as pasted -------------------------------------------------

// A tool the check needs; in CI its absence fails the test.
function have(tool) {
  try { execFileSync("sh", ["-c", "command -v " + tool], { stdio: "ignore" }); return true; } catch { return false; }
}

test("every program shown runs as pasted and prints the page's points: C, Python, C#, JavaScript", async () => {
  const dir = path.join(work, "programs");
  mkdirSync(dir, { recursive: true });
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
  assert.ok(pyOk || !ci, "Python with numpy and cffi, for the Python program");
  assert.ok(csOk || !ci, "mcs and mono, for the C# program");
  const csDll = path.join(dir, "VorlanqB.Net.dll");
  if (csOk) {
    const dn = path.join(root, "bindings", "dotnet");
    execFileSync("mcs", ["-nologo", "-unsafe", "-target:library", "-out:" + csDll, path.join(dn, "VorlanqB.Generated.cs"),
                         path.join(dn, "VorlanqB.cs")]);
    // The dllmap template, configured as bindings/dotnet/CMakeLists.txt does.
    writeFileSync(csDll + ".config", readFileSync(path.join(dn, "VorlanqB.Net.dll.config"), "utf8")
      .replaceAll("@PROJECT_VERSION_MAJOR@", major));
  }
  // The JavaScript program imports "vorlanqb": the package, installed beside it.
  mkdirSync(path.join(dir, "node_modules"), { recursive: true });
  symlinkSync(path.dirname(env.VQB_JS_MODULE), path.join(dir, "node_modules", "vorlanqb"));
  const ran = { c: 0, py: 0, cs: 0, js: 0 };
  // Several exports of each kind of result, with each bias pattern.
  const rows = [["plotStraight", { bias: "ramp" }], ["plotEllipse", { bias: "constant" }], ["plotCurves", { bias: "alternate" }],
                ["plotList", { list: "10, -20.5, 0.125" }], ["plotCubicPoints", { bias: "ramp" }], ["plotEllipsePoints", {}],
                ["getGearPoints", {}], ["getStarPoints", {}], ["getQuadPoints", {}], ["getRoundRectPoints", {}],
                ["getQPoint", {}], ["getCom1Cubic", {}], ["calcQuadPoints", {}], ["calcBurstPoints", {}],
                ["getPointsStar", {}], ["reorientLast", {}]];
  for (const [fn, how] of rows) {
    await choose(fn);
    if (how.bias) await page.select("#f-biasMode", how.bias);
    if (how.list) {
      await page.select("#f-biasMode", "list");
      await page.$eval("#f-biasList", (t, v) => { t.value = v; t.dispatchEvent(new Event("input", { bubbles: true })); }, how.list);
    }
    const info = vqb.FUNCTIONS.find((f) => f.name === fn);
    const result = await page.evaluate(() => window.vqbPlayground.result());
    // What each program must print: the page's points, one "x y" line each, or its value.
    let want;
    if (info.result === "bool") want = hexOfNumbers(result, false);
    else if (info.result === "one") want = hexOfNumbers(result, true);
    else if (info.result === "point") want = hexOfNumbers([result.x, result.y], false);
    else if (info.result === "double") want = hexOfNumbers([result], false);
    else want = String(result);
    const read = (out) => {
      const t = out.trim();
      if (info.result === "int") return t;
      const nums = t.split(/\s+/).map(Number);
      return hexOfNumbers(nums, info.result === "one");
    };
    const check = (lang, out) => { assert.equal(read(out), want, fn + ": the " + lang + " program prints the page's result"); ran[lang] += 1; };

    const c = await code("c");
    const cFile = path.join(dir, fn + ".c"), exe = path.join(dir, fn);
    writeFileSync(cFile, c);
    execFileSync(env.HOST_CC || "cc", ["-std=c99", "-Wall", "-Wextra", "-Werror", "-I" + env.VQB_INCLUDE_DIR, cFile,
                                       "-L" + env.VQB_NATIVE_LIB_DIR, "-lVorlanqB", "-Wl,-rpath," + env.VQB_NATIVE_LIB_DIR, "-o", exe]);
    check("c", execFileSync(exe, { encoding: "utf8" }));

    const jsFile = path.join(dir, fn + ".mjs");
    writeFileSync(jsFile, await code("js"));
    check("js", execFileSync(process.execPath, [jsFile], { encoding: "utf8", cwd: dir }));

    if (pyOk) {
      const pyFile = path.join(dir, fn + ".py");
      writeFileSync(pyFile, await code("py"));
      check("py", execFileSync(python, [pyFile], { env: pyEnv, encoding: "utf8" }));
    }
    if (csOk) {
      const csFile = path.join(dir, fn + ".cs"), csExe = path.join(dir, fn + ".exe");
      writeFileSync(csFile, await code("cs"));
      execFileSync("mcs", ["-nologo", "-r:" + csDll, "-out:" + csExe, csFile]);
      check("cs", execFileSync("mono", [csExe], { encoding: "utf8", cwd: dir,
                                                  env: { ...process.env, LD_LIBRARY_PATH: env.VQB_NATIVE_LIB_DIR } }));
    }
  }
  console.log("programs run as pasted: " + JSON.stringify(ran));
  await shot("programs-reorientLast");
  assert.deepEqual(problems, []);
});

test("a stepped walk plays as an animation", async () => {
  await choose("plotEllipsePoints");
  await setField("count", 24);
  await page.waitForFunction(() => document.body.dataset.points === "24");
  await page.$eval("#frame", (s) => { s.value = "1"; s.dispatchEvent(new Event("input", { bubbles: true })); });
  assert.equal(await body("frame"), "0");
  assert.equal(await page.$eval("#marker", (m) => m.getAttribute("cx")), "-100", "at rest on the first point the marker keeps out of the way");
  await page.$eval("#fps", (e) => { e.value = "20"; e.dispatchEvent(new Event("change")); });
  await page.click("#playButton");
  await page.waitForFunction(() => Number(document.body.dataset.frame) >= 5, { timeout: 5000 });
  const marker1 = await page.$eval("#marker", (m) => Number(m.getAttribute("cx")));
  assert.ok(marker1 > 0, "the marker moved onto the points");
  assert.equal(await page.$eval("#playButton", (b) => b.textContent), "Pause");
  await shot("plotEllipsePoints-playing");
  await page.click("#playButton");
  const stopped = await body("frame");
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await body("frame"), stopped, "Pause stops the marker");
  assert.match(await page.$eval("#frameText", (e) => e.textContent), new RegExp("^point " + (Number(stopped) + 1) + " of 24 "));
  assert.deepEqual(problems, []);
});

test("the true curve is drawn behind the points, the ghost beside them, and a gear's hub as a hole", async () => {
  await choose("plotQuad");
  assert.equal(await page.$$eval("#plot path.curve", (p) => p.length), 1);
  assert.match(await page.$eval("#plot path.curve", (p) => p.getAttribute("d")), /Q/, "the quadratic itself");
  await page.select("#f-profile", "1");
  await page.$eval("#ghost", (e) => { if (!e.checked) e.click(); });
  await page.waitForFunction(() => document.querySelectorAll("#plot .ghost circle").length === 20);
  await shot("plotQuad-accelerating-ghost");
  await page.click("#ghost");
  assert.equal(await page.$$eval("#plot .ghost circle", (c) => c.length), 0, "the ghost is optional");
  await choose("plotEllipse");
  assert.equal(await page.$$eval("#plot path.curve", (p) => p.length), 1, "the arc");
  await choose("getGearPoints");
  const shape = await page.$$eval("#plot path.shape", (p) => p.map((e) => [e.getAttribute("d").split("M").length - 1, e.getAttribute("fill-rule")]));
  assert.deepEqual(shape, [[2, "evenodd"]], "one shape: the outline and its hub as a hole");
  assert.equal(await page.$$eval("#plot circle.start", (c) => c.length), 1, "one start ring: the outline's, none for the hub");
  await shot("getGearPoints-hub-hole", false);
  assert.deepEqual(problems, []);
});

test("hovering a point names it, rounded, beside it and off its neighbours; the full value is a tap away", async () => {
  await choose("plotList");
  await page.$eval("#plot", (e) => e.scrollIntoView({ block: "center" }));
  const centre = (i) => page.$eval('#plot circle.pt[data-i="' + i + '"]', (c) => { const r = c.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  const p7 = await centre(7);
  await page.mouse.move(p7.x, p7.y);
  await page.waitForFunction(() => document.getElementById("tip").style.display === "block");
  const want = (await pagePoints()).slice(14, 16);
  const rounded = (v) => String(Number(v.toFixed(3)));
  assert.equal(await page.$eval("#tip", (e) => e.textContent), "point 8 of 30  (" + rounded(want[0]) + ", " + rounded(want[1]) + ")");
  // The tooltip covers neither this point nor the next nor the last.
  const tip = await page.$eval("#tip", (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; });
  for (const i of [6, 7, 8]) {
    const c = await centre(i);
    assert.ok(!(c.x > tip[0] - 3 && c.x < tip[2] + 3 && c.y > tip[1] - 3 && c.y < tip[3] + 3), "point " + i + " stays visible");
  }
  await shot("plotList-hover");
  // A tap 9 pixels off the point still takes it (a 24-pixel target), and
  // shows the full values.
  await page.mouse.click(p7.x + 6, p7.y + 6);
  await page.waitForFunction(() => document.body.dataset.selected === "7");
  assert.equal(await page.$eval("#pointInfo", (e) => e.textContent).then((t) => t.split(":")[0]), "point 8 of 30");
  assert.ok((await page.$eval("#pointInfo", (e) => e.textContent)).includes("x = " + want[0] + ", y = " + want[1]));
  assert.deepEqual(problems, []);
});

test("every export draws its first call", async () => {
  const names = await page.$$eval("#export option", (o) => o.map((x) => x.value));
  for (const fn of names) {
    await choose(fn);
    assert.equal(await body("refused"), "0", fn + " is not refused with its first values");
    const dots = await page.$$eval("#plot circle.pt", (c) => c.length);
    assert.ok(dots > 0, fn + " draws points");
    assert.ok((await page.$eval("#result", (e) => e.textContent)).length > 0, fn + " says what came back");
    assert.ok((await code("c")).includes(fn + "("), fn + " is the call shown");
    await shot("export-" + fn, false);
  }
  assert.deepEqual(problems, []);
});

test("dragging a control point moves its fields, the drawing and the call", async () => {
  await choose("plotQuad");
  const before = { drawing: await drawing(), c: await code("c"), y: await page.$eval("#f-controlY", (e) => Number(e.value)) };
  await page.$eval("#plot", (e) => e.scrollIntoView({ block: "center" })); // the pointer acts on what is on screen
  // The squares stand at start, control and end, in the order of the fields.
  const box = await page.$$eval("#plot .handle .box", (r) => r.map((e) => { const b = e.getBoundingClientRect(); return { x: b.x + b.width / 2, y: b.y + b.height / 2 }; }));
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
  assert.equal(await page.$eval("#f-endX", (e) => Number(e.value)), 380, "the other fields stay");
  assert.match(await page.evaluate(() => location.hash), new RegExp("controlY=" + after.y + "(&|$)"), "the URL follows the drag");
  await shot("plotQuad-dragged");
  assert.deepEqual(problems, []);
});

test("the keyboard reaches every handle and point, moves them, and shows where it is", async () => {
  await choose("plotCubic");
  const handles = await page.$$("#plot .handle");
  assert.equal(handles.length, 4);
  for (const h of handles) assert.equal(await h.evaluate((e) => e.getAttribute("tabindex")), "0");
  // Tab from the export select reaches the first handle after the fields and sliders before it.
  await page.focus("#export");
  let reached = false;
  for (let k = 0; k < 80 && !reached; ++k) {
    await page.keyboard.press("Tab");
    reached = await page.evaluate(() => document.activeElement.classList.contains("handle"));
  }
  assert.ok(reached, "Tab reaches a handle");
  const ring = await page.evaluate(() => getComputedStyle(document.activeElement.querySelector(".box")).strokeWidth);
  assert.equal(ring, "2.5px", "the focused handle shows it");
  const x0 = await page.$eval("#f-startX", (e) => Number(e.value));
  await page.keyboard.press("ArrowRight");
  await page.keyboard.down("Shift");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.up("Shift");
  assert.equal(await page.$eval("#f-startX", (e) => Number(e.value)), x0 + 11, "arrow keys move the start point");
  assert.ok(await page.evaluate(() => document.activeElement.classList.contains("handle")), "the handle keeps the focus");
  await shot("plotCubic-handle-focused", false);
  // The points: one control steps through them.
  await page.focus("#pointFocus");
  assert.equal(await body("selected"), "0");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("End");
  await page.keyboard.press("ArrowLeft");
  assert.equal(await body("selected"), "18");
  assert.equal(await page.$eval("#pointFocus", (e) => e.getAttribute("aria-valuetext")).then((t) => t.split(",")[0]), "point 19 of 20");
  assert.notEqual(await page.$eval("#pointFocus", (e) => getComputedStyle(e).outlineStyle), "none", "visible focus");
  await shot("plotCubic-point-focused", false);
  assert.deepEqual(problems, []);
});

test("a million points: the call runs in a worker and the dots are painted on a canvas in slices", async () => {
  await page.evaluate(() => {
    window.vqbLongest = 0;
    new PerformanceObserver((l) => { for (const e of l.getEntries()) window.vqbLongest = Math.max(window.vqbLongest, e.duration); })
      .observe({ entryTypes: ["longtask"] });
  });
  await choose("plotStraight");
  await page.select("#f-biasMode", "ramp");
  const calls = Number(await body("workerCalls") || 0);
  await page.$eval("#f-count", (e) => { e.value = "1000000"; e.dispatchEvent(new Event("input", { bubbles: true })); });
  await page.waitForFunction(() => document.body.dataset.points === "1000000" && document.body.dataset.painted === "1", { timeout: 60000 });
  assert.equal(Number(await body("workerCalls")), calls + 1, "the call ran in the worker");
  // Reported, not held to a time: what the page itself spent in one go.
  const longest = Math.round(await page.evaluate(() => window.vqbLongest));
  assert.ok(Number(await body("slices")) > 1, "the dots are painted in more than one slice");
  assert.ok((await page.$$eval("#plot circle", (c) => c.length)) < 10, "no SVG circle per point");
  assert.match(await page.$eval("#result", (e) => e.textContent), /1,000,000 points.*canvas/);
  const inked = await page.$eval("#dots", (c) => {
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 3; i < d.length; i += 4) if (d[i] > 0) ++n;
    return n;
  });
  assert.ok(inked > 1000, "the canvas holds the dots");
  // Its bits are the module's (the worker runs the same module).
  const got = await page.evaluate(() => { const p = window.vqbPlayground.points(); return [p.length, p[2 * 777777], p[2 * 777777 + 1]]; });
  const direct = vqb.plotStraight({ ...(await page.evaluate(() => { const o = window.vqbPlayground.options(); o.biases = Array.from(o.biases); return o; })) });
  assert.deepEqual(got, [2000000, direct[2 * 777777], direct[2 * 777777 + 1]]);
  // Hover and the keyboard still work on a million points.
  await page.$eval("#plot", (e) => e.scrollIntoView({ block: "center" }));
  const mid = await page.evaluate(() => window.vqbPlayground.at(500000));
  await page.mouse.move(mid.x, mid.y);
  await page.waitForFunction(() => document.getElementById("tip").style.display === "block");
  const near = Number(await body("hover"));
  assert.ok(Math.abs(near - 500000) < 20000, "hovering names a point under the pointer: " + near);
  await page.focus("#pointFocus");
  await page.keyboard.press("End");
  assert.equal(await body("selected"), "999999");
  console.log("a million points: longest task on the page while it ran and painted them: " + longest + " ms");
  await shot("plotStraight-million", false);
  await page.$eval("#f-count", (e) => { e.value = "20"; e.dispatchEvent(new Event("input", { bubbles: true })); });
  await page.waitForFunction(() => document.body.dataset.points === "20");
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


// Text contrast against the colour behind it, as WCAG counts it.
async function tickContrast(on) {
  return on.evaluate(() => {
    const rgb = (s) => s.match(/[\d.]+/g).slice(0, 3).map(Number);
    const lum = (c) => { const v = c.map((x) => { x /= 255; return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4; }); return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2]; };
    const ratio = (a, b) => { const [x, y] = [lum(rgb(a)), lum(rgb(b))].sort((p, q) => q - p); return (x + 0.05) / (y + 0.05); };
    const back = getComputedStyle(document.getElementById("dots")).backgroundColor;
    const tick = getComputedStyle(document.querySelector("#plot text.tick")).fill;
    return ratio(tick, back);
  });
}

async function axe(on, what) {
  await on.addScriptTag({ path: axePath });
  const result = await on.evaluate(async () => {
    const r = await window.axe.run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"] } });
    return r.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.length, first: v.nodes[0].target.join(" ") }));
  });
  const bad = result.filter((v) => v.impact === "serious" || v.impact === "critical");
  assert.deepEqual(bad, [], what + ": axe-core finds no serious or critical violation");
  return result;
}

test("the phone layout, the dark theme and the accessibility rules", async () => {
  for (const theme of ["light", "dark"]) {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: theme }]);
    // The desktop width.
    await page.setViewport({ width: 1280, height: 1000 });
    await page.goto(url + "#fn=getGearPoints", { waitUntil: "load" });
    await page.waitForSelector("body[data-status=ready]");
    await settle();
    assert.ok(await tickContrast(page) >= 4.5, theme + ": tick labels at 4.5:1 at least (" + (await tickContrast(page)).toFixed(2) + ")");
    const back = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    assert.equal(back === "rgb(22, 25, 32)", theme === "dark", theme + ": the page follows prefers-color-scheme");
    console.log("axe, desktop " + theme + ": " + JSON.stringify(await axe(page, "desktop " + theme)));
    await shot("desktop-" + theme + "-getGearPoints");
    await choose("plotCubic");
    await page.select("#f-biasMode", "ramp");
    await page.$eval("#ghost", (e) => { if (!e.checked) e.click(); });
    await shot("desktop-" + theme + "-plotCubic-ghost", false);
    // The phone: the drawing on the first screen, the description folded, touch-sized targets.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.goto(url + "#fn=plotQuad", { waitUntil: "load" });
    await page.waitForSelector("body[data-status=ready]");
    await page.evaluate(() => window.scrollTo(0, 0)); // the first screen, as the page opens
    await settle();
    const widths = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
    assert.ok(widths[0] <= widths[1], "no sideways scrolling: " + widths.join(" > "));
    const plot = await page.$eval("#plot", (e) => { const r = e.getBoundingClientRect(); return { w: r.width, top: r.top, bottom: r.bottom }; });
    assert.ok(plot.w > 300, "the drawing uses the width");
    assert.ok(plot.bottom <= 844, "the whole drawing is on the first screen: " + JSON.stringify(plot));
    assert.equal(await page.$eval("#about", (e) => e.open), false, "the description and legend fold away");
    const small = await page.evaluate(() => {
      const out = [];
      for (const e of document.querySelectorAll("#plot .handle .hit, button, select, input, summary")) {
        const r = e.getBoundingClientRect();
        if (r.width > 0 && (r.width < 24 || r.height < 24)) out.push((e.id || e.className.baseVal || e.tagName) + " " + r.width + "x" + r.height);
      }
      return out;
    });
    assert.deepEqual(small, [], "every target is at least 24 × 24");
    // A touch on a handle drags it.
    const h = await page.$eval("#plot .handle .box", (e) => { const r = e.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
    const x0 = await page.$eval("#f-startX", (e) => Number(e.value));
    await page.touchscreen.touchStart(h.x + 8, h.y + 8);
    for (let k = 1; k <= 5; ++k) await page.touchscreen.touchMove(h.x + 8 + 8 * k, h.y + 8);
    await page.touchscreen.touchEnd();
    assert.ok((await page.$eval("#f-startX", (e) => Number(e.value))) > x0 + 10, "a finger 8 pixels off the square still drags it");
    console.log("axe, phone " + theme + ": " + JSON.stringify(await axe(page, "phone " + theme)));
    await shot("phone-" + theme + "-plotQuad-first-screen", false);
    await shot("phone-" + theme + "-plotQuad-whole");
  }
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }]);
  await page.setViewport({ width: 1280, height: 1000 });
  assert.deepEqual(problems, []);
});
