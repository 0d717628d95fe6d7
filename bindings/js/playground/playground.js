// The playground: a form for any export, built from the binding's description
// of it (FUNCTIONS) and the page's words for each parameter (DOCS, written by
// build_page.py), the call run on every change, its points drawn over the
// true curve with axes and grid, an animation marker, downloads of the
// drawing and the points, and the same call as a program in C, Python, C#
// and JavaScript. The whole state is kept in the URL. Runs in the same module
// as the binding, after it.
{
  const $ = (id) => document.getElementById(id);
  const SVG_NS = "http://www.w3.org/2000/svg";
  const byName = Object.fromEntries(FUNCTIONS.map((f) => [f.name, f]));

  // Above this many points the dots go on a canvas, drawn in slices, and the
  // lines between them are left out; above WORKER_AT the call itself runs in
  // a worker, so that the page keeps answering while it runs.
  const CANVAS_AT = 3000;
  const WORKER_AT = 40000;
  const SLICE = 100000; // dots painted per animation frame

  // ---- Inputs ------------------------------------------------------------------

  // Slider ranges by parameter name (min, max, step); a field takes any value.
  const RANGES = {
    count: [-2, 120, 1], startX: [-500, 500, 1], startY: [-500, 500, 1], endX: [-500, 500, 1], endY: [-500, 500, 1],
    controlX: [-500, 500, 1], controlY: [-500, 500, 1], control1X: [-500, 500, 1], control1Y: [-500, 500, 1],
    control2X: [-500, 500, 1], control2Y: [-500, 500, 1], radiusX: [0, 400, 1], radiusY: [0, 400, 1],
    startAngle: [-720, 720, 1], endAngle: [-720, 720, 1], sweep: [-720, 720, 1], stepAngle: [-90, 90, 0.5],
    width: [0, 400, 1], height: [0, 400, 1], step: [-2, 90, 1], cx: [-300, 300, 1], cy: [-300, 300, 1],
    corners: [0, 40, 1], tips: [0, 40, 1], teeth: [0, 40, 1], spikes: [-2, 40, 1], radius: [-50, 400, 1],
    innerRadius: [-50, 400, 1], outerRadius: [-50, 400, 1], hubCount: [0, 30, 1], hubRadius: [-10, 200, 1],
    left: [-200, 200, 1], top: [-200, 200, 1], indexCount: [-2, 40, 1], direction: [-2, 10, 1],
    capacity: [0, 400, 1], lastIndex: [0, 12, 1], position: [-100, 1000, 0.5], segmentEnd: [0, 1000, 0.5],
    segmentLength: [0, 1000, 0.5], x: [-500, 500, 1], y: [-500, 500, 1],
  };

  const POLYLINE = [[0, 40], [80, 160], [160, 20], [240, 140], [320, 0], [380, 120]];
  const QUAD_CHAIN = [[0, 100], [50, 0], [100, 100], [150, 200], [200, 100], [250, 0], [300, 100]];
  const CUBIC_CHAIN = [[0, 100], [0, 0], [150, 0], [150, 100], [150, 200], [300, 200], [300, 100]];
  const INT_CHAIN = [[0, 40], [20, 0], [40, 40], [60, 80], [80, 40]];
  const PATHS = { polyline: POLYLINE, "quadratic chain": QUAD_CHAIN, "cubic chain": CUBIC_CHAIN, "integer chain": INT_CHAIN };

  // A first call for every export, in the manner of the gallery's drawings.
  const DEFAULTS = {
    plotStraight: { count: 20, startX: 20, startY: 180, endX: 380, endY: 20 },
    plotQuad: { count: 20, startX: 20, startY: 200, controlX: 200, controlY: 0, endX: 380, endY: 200 },
    plotCubic: { count: 20, startX: 20, startY: 200, control1X: 60, control1Y: 0, control2X: 340, control2Y: 0,
                 endX: 380, endY: 200 },
    plotEllipse: { count: 24, radiusX: 160, radiusY: 90, startAngle: 0, endAngle: 360 },
    getCom1Quad: { p0: [0, 160], p1: [100, 0], p2: [260, 120] },
    getCom1Cubic: { p0: [0, 160], p1: [40, 0], p2: [220, 0], p3: [260, 160] },
    getQPoint: { position: 150, segmentEnd: 300, segmentLength: 300, p0: [0, 160], p1: [100, 0], p2: [260, 120] },
    getCPoint: { position: 150, segmentEnd: 300, segmentLength: 300, p0: [0, 160], p1: [40, 0], p2: [220, 0],
                 p3: [260, 160] },
    plotList: { path: POLYLINE, count: 30 },
    plotQuads: { path: QUAD_CHAIN, count: 30 },
    plotCurves: { path: CUBIC_CHAIN, count: 30 },
    getQuadPoints: { chain: INT_CHAIN, lastIndex: 4 },
    calcQuadPoints: { chain: INT_CHAIN },
    plotStraightPoints: { startX: 20, startY: 180, endX: 380, endY: 20, count: 12, includeFirst: true, includeLast: true },
    plotQuadPoints: { startX: 20, startY: 200, controlX: 200, controlY: 0, endX: 380, endY: 200, count: 16 },
    plotCubicPoints: { startX: 20, startY: 200, control1X: 60, control1Y: 0, control2X: 340, control2Y: 0, endX: 380,
                       endY: 200, count: 16 },
    plotEllipsePoints: { radiusX: 100, radiusY: 50, startAngle: 0, count: 12, stepAngle: 30, sweep: 360 },
    plotRectanglePoints: { width: 200, height: 100, step: 10, startAngle: 0, endAngle: 360, clockwise: true },
    getPolyPoints: { cx: 0, cy: 0, corners: 6, startAngle: 90, radius: 90 },
    getStarPoints: { cx: 0, cy: 0, tips: 5, startAngle: 90, innerRadius: 38, outerRadius: 95 },
    getGearPoints: { cx: 0, cy: 0, teeth: 8, startAngle: 0, innerRadius: 62, outerRadius: 92, hubCount: 6,
                     hubRadius: 40 },
    getBurstPoints: { cx: 0, cy: 0, spikes: 9, startAngle: 90, innerRadius: 52, outerRadius: 95 },
    calcBurstPoints: { spikes: 9, innerRadius: 52, outerRadius: 95 },
    getRoundRectPoints: { left: 10, top: 20, width: 200, height: 100 },
    getPointsStar: { indexCount: 10 },
    reorientLast: { direction: 2 },
  };

  const PROFILES = [[0, "0 · uniform"], [1, "1 · accelerating"], [2, "2 · slow middle"], [3, "3 · fast middle"],
                    [4, "4 · (refused)"]];
  const BIAS_MODES = [["zero", "all 0"], ["constant", "every slot a"], ["ramp", "a … b across the slots"],
                      ["alternate", "a, −a, a, …"], ["list", "per slot (list)"]];

  // The form's state for the current export: option values, the bias
  // pattern, the text of a path; and what the drawing shows beside the call.
  const state = { fn: "plotStraight", values: {}, bias: { mode: "zero", a: -50, b: 50, list: "" }, paths: {},
                  capacityAuto: true, ghost: false };

  function pointsText(pts) { return pts.map((p) => p[0] + ", " + p[1]).join("\n"); }
  function parsePoints(text) {
    const out = [];
    for (const line of text.split(/\n|;/)) {
      const t = line.trim();
      if (!t) continue;
      const v = t.split(/[\s,]+/).filter(Boolean).map(Number);
      if (v.length !== 2 || !v.every(Number.isFinite)) throw new TypeError("a path line must be two numbers: " + JSON.stringify(t));
      out.push(v);
    }
    return out;
  }

  function reset(fn) {
    state.fn = fn;
    state.values = {};
    state.paths = {};
    state.capacityAuto = true;
    state.bias = { mode: "zero", a: -50, b: 50, list: "" };
    const d = DEFAULTS[fn] || {};
    for (const o of byName[fn].options) {
      const v = d[o.name];
      if (o.kind === "path" || o.kind === "chain") state.paths[o.name] = pointsText(v || []);
      else if (o.kind === "point") state.values[o.name] = v ? [v[0], v[1]] : [0, 0];
      else if (o.kind === "flag") state.values[o.name] = !!v;
      else if (o.kind === "profile") state.values[o.name] = v || 0;
      else if (o.kind !== "biases") state.values[o.name] = v === undefined ? 0 : v;
    }
  }

  // The C arguments the counting rules read, from an options object.
  function ruleArgs(info, o) {
    const a = {};
    for (const p of info.params) {
      if (p.ignored) a[p.name] = 0;
      else if (p.lengthOf) a[p.name] = (o[p.lengthOf] || []).length;
      else if (p.flag) a[p.name] = o[p.name] ? 1 : 0;
      else if (p.type === "int32_t") a[p.name] = o[p.name] ?? 0;
    }
    const last = info.options.find((x) => x.lastIndexOf);
    if (last && o[last.name] === undefined) a[last.name] = (o[last.lastIndexOf] || []).length - 1;
    return a;
  }

  // How many entries the call writes, by its counting rule (0 when it writes
  // no array or the rule cannot be read without the module).
  function expectedCount(info, o) {
    if (!info.count) return 0;
    try {
      const n = info.count(ruleArgs(info, o), helpers);
      return Number.isFinite(n) && n > 0 ? n : 0;
    } catch (e) {
      return 0;
    }
  }

  // The slot count a sampler's biases must match.
  function slotCount(info, o) {
    if (!info.options.some((x) => x.kind === "biases")) return 0;
    const n = expectedCount(info, o);
    return n <= 50000000 ? n : 0;
  }

  // The biases of a pattern, computed as the shown programs compute them
  // (a + (b - a) * i / (n - 1) for a ramp), so that every language gets the
  // same bits. The worker runs this same function for the calls it makes.
  function patternBiases(p) {
    const n = p.length, A = p.a, B = p.b;
    const out = new Float64Array(n);
    if (p.mode === "constant") out.fill(A);
    else if (p.mode === "ramp") for (let i = 0; i < n; ++i) out[i] = n > 1 ? A + (B - A) * i / (n - 1) : A;
    else for (let i = 0; i < n; ++i) out[i] = i % 2 ? -A : A;
    return out;
  }

  // The bounds of a large result and a grid of it for hovering: per cell of
  // GRID x GRID over the bounds, the index of the last point in it (-1 for
  // none). The worker builds both beside the call, so that the page never
  // walks millions of points while it answers input.
  function indexPoints(flat) {
    const GRID = 512;
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    for (let i = 0; i < flat.length; i += 2) {
      const x = flat[i], y = flat[i + 1];
      if (x - x !== 0 || y - y !== 0) continue; // NaN or infinite
      if (x < x0) x0 = x;
      if (x > x1) x1 = x;
      if (y < y0) y0 = y;
      if (y > y1) y1 = y;
    }
    const cells = new Int32Array(GRID * GRID).fill(-1);
    const kx = x1 > x0 ? (GRID - 1) / (x1 - x0) : 0, ky = y1 > y0 ? (GRID - 1) / (y1 - y0) : 0;
    for (let i = 0; i < flat.length; i += 2) {
      const x = flat[i], y = flat[i + 1];
      if (x - x !== 0 || y - y !== 0) continue;
      cells[Math.floor((y - y0) * ky) * GRID + Math.floor((x - x0) * kx)] = i / 2;
    }
    return { bounds: [x0, y0, x1, y1], grid: { size: GRID, x0, y0, kx, ky, cells } };
  }

  // The biases of the current pattern for n slots; a large pattern stays a
  // description ({ pattern: true, mode, a, b, length }) for the worker to
  // fill, so that the page never builds millions of biases itself.
  function biasesFor(n, lazy) {
    const b = state.bias;
    if (b.mode === "zero" || n === 0) return undefined;
    if (b.mode !== "list") {
      const p = { pattern: true, mode: b.mode, a: Number(b.a), b: Number(b.b), length: n };
      return lazy && n >= WORKER_AT ? p : patternBiases(p);
    }
    const listed = listedBiases();
    return listed.length ? listed.slice(0, n) : undefined;
  }
  function listedBiases() { return state.bias.list.split(/[\s,;]+/).filter(Boolean).map(Number).map((v) => (Number.isFinite(v) ? v : 0)); }

  // The options object of the current call, as a JavaScript caller writes it.
  function currentOptions(lazy) {
    const info = byName[state.fn];
    const o = {};
    for (const opt of info.options) {
      if (opt.kind === "biases") continue;
      if (opt.kind === "path" || opt.kind === "chain") o[opt.name] = parsePoints(state.paths[opt.name] || "");
      else if (opt.kind === "point") o[opt.name] = { x: state.values[opt.name][0], y: state.values[opt.name][1] };
      else if (opt.name === "capacity" && state.capacityAuto) continue;
      else o[opt.name] = state.values[opt.name];
    }
    if (info.options.some((x) => x.kind === "biases")) {
      const b = biasesFor(slotCount(info, o), lazy);
      if (b) o.biases = b;
    }
    return o;
  }

  // ---- The state in the URL ------------------------------------------------------
  // #fn=plotStraight&count=20&…&bias=ramp,-50,50&frame=3: a link or a reload
  // opens exactly that drawing. A burst of edits to one field is one step of
  // the history; the next field, a drag or another export is the next step.

  function encodeState() {
    const info = byName[state.fn];
    const q = [["fn", state.fn]];
    for (const opt of info.options) {
      const n = opt.name;
      if (opt.kind === "biases") continue;
      if (opt.kind === "path" || opt.kind === "chain") {
        let pts;
        try { pts = parsePoints(state.paths[n] || ""); } catch (e) { pts = null; }
        q.push([n, pts ? pts.map((p) => p[0] + "," + p[1]).join(";") : (state.paths[n] || "").replace(/\n/g, ";")]);
      } else if (opt.kind === "point") q.push([n, state.values[n][0] + "," + state.values[n][1]]);
      else if (n === "capacity" && state.capacityAuto) continue;
      else if (opt.kind === "flag") q.push([n, state.values[n] ? "1" : "0"]);
      else q.push([n, String(state.values[n])]);
    }
    if (info.options.some((x) => x.kind === "biases") && state.bias.mode !== "zero") {
      const b = state.bias;
      q.push(["bias", b.mode === "list" ? "list" : b.mode + "," + b.a + (b.mode === "ramp" ? "," + b.b : "")]);
      if (b.mode === "list") q.push(["biases", listedBiases().join(",")]);
    }
    if (state.ghost) q.push(["ghost", "1"]);
    if (frame > 0) q.push(["frame", String(frame)]);
    return "#" + q.map(([k, v]) => k + "=" + encodeURIComponent(v).replace(/%2C/g, ",").replace(/%3B/g, ";")).join("&");
  }

  // Reads a hash into the state; false when it names no export.
  function decodeState(hash) {
    const text = hash.replace(/^#/, "");
    if (byName[text]) { reset(text); return { frame: 0 }; } // the short form: an export's name alone
    const q = new URLSearchParams(text);
    const fn = q.get("fn");
    if (!byName[fn]) return null;
    reset(fn);
    const info = byName[fn];
    for (const opt of info.options) {
      const n = opt.name, v = q.get(n);
      if (v === null) continue;
      if (opt.kind === "path" || opt.kind === "chain") state.paths[n] = v.split(";").filter(Boolean).map((p) => p.split(",").join(", ")).join("\n");
      else if (opt.kind === "point") { const [x, y] = v.split(",").map(Number); state.values[n] = [x || 0, y || 0]; }
      else if (opt.kind === "flag") state.values[n] = v === "1" || v === "true";
      else if (Number.isFinite(Number(v))) {
        state.values[n] = opt.kind === "int" || opt.kind === "profile" ? Math.trunc(Number(v)) : Number(v);
        if (n === "capacity") state.capacityAuto = false;
      }
    }
    const bias = q.get("bias");
    if (bias) {
      const [mode, a, b] = bias.split(",");
      if (BIAS_MODES.some((m) => m[0] === mode)) {
        state.bias.mode = mode;
        if (a !== undefined && Number.isFinite(Number(a))) state.bias.a = Number(a);
        if (b !== undefined && Number.isFinite(Number(b))) state.bias.b = Number(b);
        if (mode === "list") state.bias.list = (q.get("biases") || "").split(",").join(", ");
      }
    }
    state.ghost = q.get("ghost") === "1";
    return { frame: Math.max(0, Math.trunc(Number(q.get("frame")) || 0)) };
  }

  let burst = null; // the field being edited in the current history step
  let burstTimer = null;
  function record(what) {
    const hash = encodeState();
    if (location.hash === hash) return;
    if (what !== "frame" && what !== burst) {
      history.pushState(null, "", hash);
      burst = what;
    } else history.replaceState(null, "", hash);
    clearTimeout(burstTimer);
    burstTimer = setTimeout(() => { burst = null; }, 1000);
  }
  const commit = () => { burst = null; };

  // ---- The form ------------------------------------------------------------------

  function el(tag, attrs, ...kids) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attrs || {})) {
      if (k === "text") e.textContent = v;
      else if (k.startsWith("on")) e.addEventListener(k.slice(2), v);
      else e.setAttribute(k, v);
    }
    for (const k of kids) if (k) e.append(k);
    return e;
  }

  // The line under a field: what it means, its unit and range, what is refused.
  function docLine(name) {
    const d = DOCS[state.fn].params[name];
    if (!d) return null;
    const line = el("div", { class: "doc", id: "doc-" + name });
    line.append(el("span", { text: d.meaning }), el("span", { class: "unit", text: " · " + d.unit + (d.range ? " · " + d.range : "") }));
    // The precise conditions, where the range does not already say what is refused.
    if (d.refused.length && !/refused/.test(d.range)) line.append(el("span", { class: "refuses", text: " · refused when " + d.refused.join(" or ") }));
    return line;
  }

  function numberField(label, id, value, range, set, isInt, docName) {
    const [min, max, step] = range;
    const doc = docName ? "doc-" + docName : null;
    const num = el("input", { type: "number", id: "f-" + id, step: String(step), value: String(value), "aria-label": label });
    const slider = el("input", { type: "range", id: "s-" + id, min: String(min), max: String(max), step: String(step),
                                 value: String(value), "aria-label": label + " slider" });
    if (doc) { num.setAttribute("aria-describedby", doc); slider.setAttribute("aria-describedby", doc); }
    const apply = (src) => {
      const v = Number(src.value);
      if (src.value === "" || !Number.isFinite(v)) return;
      const w = isInt ? Math.trunc(v) : v;
      if (src === slider) num.value = String(w);
      else slider.value = String(Math.min(max, Math.max(min, w)));
      set(w);
      update();
      record(id);
    };
    num.addEventListener("input", () => apply(num));
    slider.addEventListener("input", () => apply(slider));
    num.addEventListener("change", commit);
    slider.addEventListener("change", commit);
    return el("div", { class: "field", "data-param": docName || id }, el("label", { for: "f-" + id, text: label }), num, slider);
  }

  function buildForm() {
    const info = byName[state.fn];
    const box = $("fields");
    box.textContent = "";
    $("summary").textContent = info.summary.replace(/\.*$/, ".");
    // The biases after the parameters that size them.
    const ordered = [...info.options.filter((o) => o.kind !== "biases"), ...info.options.filter((o) => o.kind === "biases")];
    for (const opt of ordered) {
      const name = opt.name;
      const range = RANGES[name] || [-500, 500, 1];
      const wrap = el("div", { class: "param", id: "param-" + name });
      box.append(wrap);
      if (opt.kind === "int" && name === "capacity") {
        const auto = el("input", { type: "checkbox", id: "f-capacityAuto" });
        auto.checked = state.capacityAuto;
        const row = numberField(name, name, state.values[name], range, (v) => { state.values[name] = v; }, true, name);
        auto.addEventListener("change", () => {
          state.capacityAuto = auto.checked;
          if (!auto.checked) state.values[name] = Number($("f-capacity").value); // start from the count
          update();
          record("capacityAuto");
        });
        wrap.append(row, el("div", { class: "hint" }, el("label", {}, auto, " as many as the chain gives (the counting rule)")));
      } else if (opt.kind === "int" || opt.kind === "double" || opt.kind === "float") {
        wrap.append(numberField(name, name, state.values[name], range, (v) => { state.values[name] = v; }, opt.kind === "int", name));
      } else if (opt.kind === "flag") {
        const c = el("input", { type: "checkbox", id: "f-" + name, "aria-describedby": "doc-" + name });
        c.checked = !!state.values[name];
        c.addEventListener("change", () => { state.values[name] = c.checked; update(); record(name); commit(); });
        wrap.append(el("div", { class: "field wide", "data-param": name }, el("label", { for: "f-" + name, text: name }), el("span", {}, c)));
      } else if (opt.kind === "profile") {
        const s = el("select", { id: "f-" + name, "aria-describedby": "doc-" + name });
        for (const [v, t] of PROFILES) s.append(el("option", { value: String(v), text: t }));
        s.value = String(state.values[name]);
        s.addEventListener("change", () => { state.values[name] = Number(s.value); update(); record(name); commit(); });
        wrap.append(el("div", { class: "field wide", "data-param": name }, el("label", { for: "f-" + name, text: name }), s));
      } else if (opt.kind === "point") {
        for (const k of [0, 1]) {
          const axis = k ? "y" : "x";
          wrap.append(numberField(name + "." + axis, name + "-" + axis, state.values[name][k], RANGES[axis],
                                  (v) => { state.values[name][k] = v; }, false, name));
        }
      } else if (opt.kind === "path" || opt.kind === "chain") {
        const t = el("textarea", { id: "f-" + name, spellcheck: "false", "aria-describedby": "doc-" + name });
        t.value = state.paths[name];
        t.addEventListener("input", () => { state.paths[name] = t.value; update(); record(name); });
        t.addEventListener("change", commit);
        const preset = el("select", { id: "p-" + name, "aria-label": name + " preset" });
        preset.append(el("option", { value: "", text: "load a path…" }));
        for (const k of Object.keys(PATHS)) preset.append(el("option", { value: k, text: k }));
        preset.addEventListener("change", () => {
          if (!preset.value) return;
          t.value = state.paths[name] = pointsText(PATHS[preset.value]);
          preset.value = "";
          update();
          record(name + "-preset");
          commit();
        });
        wrap.classList.add("group");
        wrap.append(el("div", { class: "field wide", "data-param": name }, el("label", { for: "f-" + name, text: name }), t),
                    el("div", { class: "field wide" }, el("span", {}), preset),
                    el("div", { class: "hint", text: "one point per line: x, y" + (opt.kind === "chain" ? " (integers)" : "") }));
      } else if (opt.kind === "biases") {
        const b = state.bias;
        const mode = el("select", { id: "f-biasMode", "aria-describedby": "doc-biases" });
        for (const [v, t] of BIAS_MODES) mode.append(el("option", { value: v, text: t }));
        mode.value = b.mode;
        const extra = el("div", {});
        const fill = () => {
          extra.textContent = "";
          if (b.mode === "constant" || b.mode === "ramp" || b.mode === "alternate")
            extra.append(numberField("a", "biasA", b.a, [-200, 200, 1], (v) => { b.a = v; }, false));
          if (b.mode === "ramp") extra.append(numberField("b", "biasB", b.b, [-200, 200, 1], (v) => { b.b = v; }, false));
          if (b.mode === "list") {
            const t = el("textarea", { id: "f-biasList", spellcheck: "false" });
            t.value = b.list;
            t.addEventListener("input", () => { b.list = t.value; update(); record("biasList"); });
            extra.append(el("div", { class: "field wide" }, el("label", { for: "f-biasList", text: "list" }), t),
                         el("div", { class: "hint", text: "one bias per slot, in order; missing slots 0" }));
          }
        };
        mode.addEventListener("change", () => { b.mode = mode.value; fill(); update(); record("biasMode"); commit(); });
        fill();
        wrap.classList.add("group");
        wrap.append(el("div", { class: "field wide", "data-param": "biases" }, el("label", { for: "f-biasMode", text: "biases" }), mode), extra);
      }
      const doc = docLine(name);
      if (doc) wrap.append(doc);
    }
    const hidden = info.params.filter((p) => p.ignored).map((p) => p.name);
    if (hidden.length) box.append(el("div", { class: "hint group", text: "ignored (passed as 0): " + hidden.join(", ") }));
    // The ghost: the same call with profile 0 and no biases, to compare.
    const ghostable = info.options.some((x) => x.kind === "biases" || x.kind === "profile");
    $("ghostRow").hidden = !ghostable;
    $("ghost").checked = state.ghost;
  }

  // ---- The call as a program in four languages -------------------------------------
  // Each block is a whole program: pasted into a file it builds and prints
  // the points, one "x y" line each (or the value), in the shortest form
  // that reads back as the same double.

  const PROFILE_NAMES = { 0: ["Uniform", "UNIFORM"], 1: ["Accelerating", "ACCELERATING"], 2: ["SlowMiddle", "SLOW_MIDDLE"],
                          3: ["FastMiddle", "FAST_MIDDLE"] };
  // The Python and C# names, from api/vqbapi.py by way of build_page.py.
  const snake = (s) => VQB_NAMES[s][0];
  const pascalName = (s) => VQB_NAMES[s][1];
  const num = (v) => String(Object.is(v, -0) ? 0 : v);
  // A double literal in C, Python, C# and JavaScript alike.
  const dbl = (v) => { const t = num(v); return /[.eE]|Infinity|NaN/.test(t) ? t : t + ".0"; };

  function resultName(info) {
    if (info.name === "calcBurstPoints") return "length";
    if (info.name === "reorientLast") return "opposite";
    return { bool: "points", double: "length", point: "point", int: "n", one: "indices" }[info.result];
  }

  // The bias pattern as each language computes it, for n slots into dst.
  function biasCode(lang, n, dst) {
    const b = state.bias, A = dbl(Number(b.a)), B = dbl(Number(b.b));
    const expr = b.mode === "constant" ? A : b.mode === "alternate" ? "i % 2 != 0 ? -(" + A + ") : " + A
      : n > 1 ? A + " + (" + B + " - " + A + ") * i / (" + n + " - 1)" : A;
    if (lang === "c") return "    for (i = 0; i < " + n + "; ++i) " + dst + "[i].x = " + expr + ";";
    if (lang === "py") return "biases = [" + expr.replace(/i % 2 != 0 \? (.*) : (.*)/, "$1 if i % 2 != 0 else $2") +
      " for i in range(" + n + ")]";
    if (lang === "cs") return "        var biases = new double[" + n + "];\n        for (int i = 0; i < " + n + "; ++i) biases[i] = " + expr + ";";
    return "const biases = Array.from({ length: " + n + " }, (_, i) => " + expr + ");";
  }

  function cProgram(info, o, count) {
    const decl = [], pre = [], args = [];
    const p0 = (p) => "(PointD){" + dbl(p.x) + ", " + dbl(p.y) + "}";
    const size = Math.max(count, 1);
    let loop = false;
    for (const p of info.params) {
      const v = o[p.name];
      if (p.ignored) args.push("0");
      else if (p.role === "slots") {
        const b = o.biases;
        if (b && state.bias.mode === "list") {
          decl.push("    static SampleSlot " + p.name + "[" + size + "] = {" + Array.from(b, (x) => "{" + dbl(x) + ", 0.0}").join(", ") +
                    "}; /* " + info.countRule + "; x: each point's bias, the rest 0 */");
        } else {
          decl.push("    static SampleSlot " + p.name + "[" + size + "]; /* " + info.countRule + "; x: each point's bias, " +
                    (b ? "set below" : "here 0") + " */");
          if (b) { pre.push(biasCode("c", b.length, p.name)); loop = true; }
        }
        args.push(p.name);
      } else if (p.role === "out") {
        const t = p.type.indexOf("int32_t") >= 0 ? "int32_t" : "PointD";
        decl.push("    static " + t + " " + p.name + "[" + size + "]; /* " + info.countRule + " */");
        args.push(p.name);
      } else if (p.role === "in") {
        const t = p.type.indexOf("PointI") >= 0 ? "PointI" : "PointD";
        const lit = t === "PointD" ? dbl : num;
        decl.push("    static const " + t + " " + p.name + "[" + Math.max(v.length, 1) + "] = {" +
                  (v.length ? v.map((q) => "{" + lit(q[0]) + ", " + lit(q[1]) + "}").join(", ") : "{0, 0}") + "};");
        args.push(p.name);
      } else if (p.lengthOf) args.push(String(o[p.lengthOf].length));
      else if (p.type === "PointD") args.push(p0(v));
      else if (p.type === "float") args.push(num(v) + (Number.isInteger(v) ? ".0f" : "f"));
      else if (p.type === "double") args.push(dbl(v));
      else if (p.name === "capacity" && v === undefined) args.push(String(count));
      else if (p.name === "lastIndex" && v === undefined) args.push(String(o.chain.length - 1));
      else if (p.flag) args.push(v ? "1" : "0");
      else if (p.enum) args.push(PROFILE_NAMES[v] ? "Spacing" + PROFILE_NAMES[v][0] : num(v));
      else args.push(num(v ?? 0));
    }
    const call = info.name + "(" + args.join(", ") + ")";
    const lines = ["#include <stdio.h>", "#include \"vorlanqb.h\"", "", "int main(void) {", ...decl];
    const printsArray = info.result === "bool" || info.result === "one";
    if (printsArray || loop) lines.push("    int32_t i;");
    lines.push(...pre);
    const out = resultName(info);
    if (info.result === "bool") {
      lines.push("    if (!" + call + ") {", "        puts(\"refused\");", "        return 1;", "    }",
                 "    for (i = 0; i < " + count + "; ++i) printf(\"%.17g %.17g\\n\", " + info.writes + "[i].x, " + info.writes + "[i].y);");
    } else if (info.result === "one") {
      lines.push("    " + call + ";", "    for (i = 0; i < " + count + "; ++i) printf(\"%d\\n\", (int)" + info.writes + "[i]);");
    } else if (info.result === "double") {
      lines.push("    double " + out + " = " + call + ";", "    printf(\"%.17g\\n\", " + out + ");");
    } else if (info.result === "point") {
      lines.push("    PointD " + out + " = " + call + ";", "    printf(\"%.17g %.17g\\n\", " + out + ".x, " + out + ".y);");
    } else {
      lines.push("    int32_t " + out + " = " + call + ";", "    printf(\"%d\\n\", (int)" + out + ");");
    }
    lines.push("    return 0;", "}");
    return lines.join("\n");
  }

  function value(lang, kind, v) {
    if (kind === "profile" && PROFILE_NAMES[v]) {
      const [js, py] = PROFILE_NAMES[v];
      return lang === "py" ? "vorlanqb.Profile." + py : lang === "cs" ? "SpacingProfile." + js : "vqb.Profile." + js;
    }
    if (kind === "profile" && lang === "cs") return "(SpacingProfile)" + num(v);
    if (kind === "flag") return lang === "py" ? (v ? "True" : "False") : (v ? "true" : "false");
    if (kind === "point") {
      if (lang === "py") return "(" + dbl(v.x) + ", " + dbl(v.y) + ")";
      if (lang === "cs") return "new PointD(" + dbl(v.x) + ", " + dbl(v.y) + ")";
      return "{ x: " + num(v.x) + ", y: " + num(v.y) + " }";
    }
    if (kind === "path" || kind === "chain") {
      const t = kind === "chain" ? "PointI" : "PointD";
      const lit = kind === "chain" || lang === "js" ? num : dbl;
      if (lang === "py") return "[" + v.map((q) => "(" + lit(q[0]) + ", " + lit(q[1]) + ")").join(", ") + "]";
      if (lang === "cs") return "new " + t + "[] { " + v.map((q) => "new " + t + "(" + lit(q[0]) + ", " + lit(q[1]) + ")").join(", ") + " }";
      return "[" + v.map((q) => "[" + num(q[0]) + ", " + num(q[1]) + "]").join(", ") + "]";
    }
    if (kind === "float" && lang === "cs") return num(v) + "f";
    if (kind === "double" && lang !== "js") return dbl(v);
    return num(v);
  }

  function highLevel(lang, info, o) {
    const parts = [];
    // Biases last, as Python takes them (by keyword, after the rest).
    for (const opt of [...info.options.filter((x) => x.kind !== "biases"), ...info.options.filter((x) => x.kind === "biases")]) {
      if (o[opt.name] === undefined) continue;
      if (lang === "cs" && opt.name === "capacity") continue; // C#'s returning form sizes its array by the rule
      const name = lang === "py" ? snake(opt.name) : opt.name;
      let v;
      if (opt.kind === "biases") {
        if (state.bias.mode !== "list") v = "biases";
        else if (lang === "cs") v = "new double[] { " + Array.from(o.biases, dbl).join(", ") + " }";
        else v = "[" + Array.from(o.biases, lang === "py" ? dbl : num).join(", ") + "]";
      } else v = value(lang, opt.kind, o[opt.name]);
      parts.push(lang === "py" ? name + "=" + v : name + ": " + v);
    }
    return parts;
  }

  function pyProgram(info, o) {
    const out = resultName(info);
    const lines = ["import vorlanqb", ""];
    if (o.biases && state.bias.mode !== "list") lines.push(biasCode("py", o.biases.length));
    lines.push(out + " = vorlanqb." + snake(info.name) + "(" + highLevel("py", info, o).join(", ") + ")");
    if (info.result === "bool") lines.push("for x, y in " + out + ":", "    print(float(x), float(y))");
    else if (info.result === "one") lines.push("for i in " + out + ":", "    print(int(i))");
    else if (info.result === "point") lines.push("print(" + out + ".x, " + out + ".y)");
    else lines.push("print(" + out + ")");
    return lines.join("\n");
  }

  function csProgram(info, o) {
    const out = resultName(info);
    const lines = ["using System;", "using System.Globalization;", "using VorlanqB;", "", "static class Program", "{",
                   "    static string Text(double v) { return v.ToString(\"G17\", CultureInfo.InvariantCulture); }", "",
                   "    static void Main()", "    {"];
    if (o.biases && state.bias.mode !== "list") lines.push(biasCode("cs", o.biases.length));
    lines.push("        var " + out + " = Vqb." + pascalName(info.name) + "(" + highLevel("cs", info, o).join(", ") + ");");
    if (info.result === "bool") lines.push("        foreach (var p in " + out + ") Console.WriteLine(Text(p.X) + \" \" + Text(p.Y));");
    else if (info.result === "one") lines.push("        foreach (var i in " + out + ") Console.WriteLine(i);");
    else if (info.result === "point") lines.push("        Console.WriteLine(Text(" + out + ".X) + \" \" + Text(" + out + ".Y));");
    else if (info.result === "double") lines.push("        Console.WriteLine(Text(" + out + "));");
    else lines.push("        Console.WriteLine(" + out + ");");
    lines.push("    }", "}");
    return lines.join("\n");
  }

  function jsProgram(info, o) {
    const out = resultName(info);
    const lines = ["import * as vqb from \"vorlanqb\";", ""];
    if (o.biases && state.bias.mode !== "list") lines.push(biasCode("js", o.biases.length));
    lines.push("const " + out + " = vqb." + info.name + "({ " + highLevel("js", info, o).join(", ") + " });");
    if (info.result === "bool") lines.push("for (const p of vqb.toPoints(" + out + ")) console.log(p.x, p.y);");
    else if (info.result === "one") lines.push("for (const i of " + out + ") console.log(i);");
    else if (info.result === "point") lines.push("console.log(" + out + ".x, " + out + ".y);");
    else lines.push("console.log(" + out + ");");
    return lines.join("\n");
  }

  function showCode(info, o, count, refusal) {
    const note = refusal ? { c: "/* refused: " + refusal + " */", py: "# raises vorlanqb.Refused: " + refusal,
                             cs: "// throws: " + refusal, js: "// throws VorlanqBError: " + refusal } : {};
    const blocks = [
      ["C", "c", cProgram(info, o, count)],
      ["Python", "py", pyProgram(info, o)],
      ["C#", "cs", csProgram(info, o)],
      ["JavaScript", "js", jsProgram(info, o)],
    ];
    const box = $("codes");
    box.textContent = "";
    for (const [title, id, text0] of blocks) {
      const text = refusal ? note[id] + "\n" + text0 : text0;
      const pre = el("pre", { id: "code-" + id, text, tabindex: "0", "aria-label": title + " program" });
      const button = el("button", { type: "button", text: "Copy", "aria-label": "Copy the " + title + " program" });
      button.addEventListener("click", () => copy(text, button));
      box.append(el("div", { class: "code" }, el("header", {}, el("span", { text: title }), button), pre));
    }
  }

  function copy(text, button) {
    const done = () => { button.textContent = "Copied"; setTimeout(() => { button.textContent = "Copy"; }, 1200); };
    const fallback = () => {
      const t = el("textarea", {});
      t.value = text;
      document.body.append(t);
      t.select();
      try { document.execCommand("copy"); done(); } catch (e) { button.textContent = "Select and copy"; }
      t.remove();
    };
    if (navigator.clipboard && window.isSecureContext) navigator.clipboard.writeText(text).then(done, fallback);
    else fallback();
  }

  // ---- Calling --------------------------------------------------------------------

  // Large calls run in a worker: the module's own text (the part of this
  // script before the line build_page.py puts after it) with a small loop
  // that runs one call per message. A page opened from file:// may start
  // only classic workers from a blob, so the module becomes a classic
  // script: its exports dropped, its top level inside an async function.
  let worker = null, workerFailed = false, callNo = 0;
  const pending = new Map();
  function getWorker() {
    if (worker || workerFailed) return worker;
    try {
      const src = document.querySelector("script[type=module]").textContent;
      const end = src.indexOf("//VQB_MODULE_END");
      if (end < 0) throw new Error("no module text");
      const classic = src.slice(0, end).replace(/\bimport\.meta\.url\b/g, "self.location.href")
        .replace(/^export \{[^}]*\};?/gm, "").replace(/^export default [\w$]+;/gm, "").replace(/^export (const|let|function|class) /gm, "$1 ");
      // Calls that come while the module starts wait in a queue.
      const queue = "const vqbQueue = [];\nself.onmessage = (e) => vqbQueue.push(e);\n";
      const glue = "\n" + patternBiases.toString() + "\n" + indexPoints.toString() + "\nconst vqbRun = (e) => { const { id, fn, o } = e.data;" +
        " if (o.biases && o.biases.pattern) o.biases = patternBiases(o.biases);" +
        " try { const out = bound[fn](o); const index = out instanceof Float64Array ? indexPoints(out) : null;" +
        " self.postMessage({ id, out, index }, ArrayBuffer.isView(out) ? [out.buffer].concat(index ? [index.grid.cells.buffer] : []) : []); }" +
        " catch (err) { self.postMessage({ id, error: { refused: err instanceof VorlanqBError, cause: err.cause, message: err.message } }); } };\n" +
        "self.onmessage = vqbRun;\nvqbQueue.forEach(vqbRun);\n";
      const text = [queue, "(async () => {\n", classic, glue, "})().catch((e) => self.postMessage({ fatal: String(e && e.stack || e) }));\n"];
      const url = URL.createObjectURL(new Blob(text, { type: "text/javascript" }));
      worker = new Worker(url);
      worker.onmessage = (e) => {
        if (e.data.fatal) { document.body.dataset.workerError = e.data.fatal; fail(); return; }
        const p = pending.get(e.data.id);
        if (p) { pending.delete(e.data.id); p(e.data); }
      };
      // A worker that cannot start leaves the calls to the page itself.
      const fail = () => {
        workerFailed = true;
        worker = null;
        for (const p of pending.values()) p({ fallback: true });
        pending.clear();
      };
      worker.onerror = (e) => { document.body.dataset.workerError = String(e.message || "the worker stopped"); fail(); };
    } catch (e) {
      workerFailed = true;
      worker = null;
    }
    return worker;
  }
  // One call at a time in the worker; of those asked for meanwhile (a drag
  // asks at every move) only the latest waits, the others are dropped.
  let inFlight = null, queued = null;
  function callInWorker(fn, o) {
    const w = getWorker();
    if (!w) return null;
    return new Promise((done) => {
      const job = { id: ++callNo, fn, o, done };
      if (inFlight) {
        if (queued) queued.done({ superseded: true });
        queued = job;
      } else send(job);
    });
  }
  function send(job) {
    inFlight = job;
    pending.set(job.id, (r) => {
      inFlight = null;
      const next = queued;
      queued = null;
      if (next) { if (r.fallback) next.done(r); else send(next); }
      job.done(r);
    });
    worker.postMessage({ id: job.id, fn: job.fn, o: job.o });
  }


  const P = (x, y) => ({ x, y });
  const ptAt = (flat, i) => P(flat[2 * i], flat[2 * i + 1]);

  // The figure of a call: runs of points (index ranges into the flat result,
  // or point lists for context), the true curve, guides, labels, handles and
  // a line of result text.
  function figure(fn, o, out) {
    const f = { runs: [], guides: [], curves: [], labels: [], handles: [], text: "", flat: null, rings: null };
    const g = (kind, points, extra) => f.guides.push({ kind, points, ...extra });
    const ctrl = (names) => names.map((n) => P(o[n + "X"], o[n + "Y"]));
    // Squares a person can drag or move with the arrow keys: each moves the
    // fields it stands for.
    const handle = (at, name, set) => f.handles.push({ at, name, set });
    const setInts = (nx, ny) => (x, y) => { state.values[nx] = Math.round(x); state.values[ny] = Math.round(y); };
    for (const opt of byName[fn].options) {
      const n = opt.name;
      if (opt.kind === "int" && n.endsWith("X") && o[n.slice(0, -1) + "Y"] !== undefined)
        handle(P(o[n], o[n.slice(0, -1) + "Y"]), n.slice(0, -1), setInts(n, n.slice(0, -1) + "Y"));
      if (opt.kind === "point")
        handle(o[n], n, (x, y) => { state.values[n] = [Math.round(x), Math.round(y)]; });
      if (opt.kind === "path" || opt.kind === "chain")
        o[n].forEach((q, i) => handle(P(q[0], q[1]), n + "[" + i + "]", (x, y) => {
          const list = parsePoints(state.paths[n]);
          list[i] = [Math.round(x), Math.round(y)];
          state.paths[n] = pointsText(list);
        }));
    }
    if (o.cx !== undefined && o.cy !== undefined) handle(P(o.cx, o.cy), "centre", setInts("cx", "cy"));
    if (fn === "plotEllipse" || fn === "plotEllipsePoints")
      handle(P(2 * o.radiusX, 2 * o.radiusY), "frame corner", (x, y) => {
        state.values.radiusX = Math.max(0, Math.round(x / 2));
        state.values.radiusY = Math.max(0, Math.round(y / 2));
      });
    if (fn === "plotRectanglePoints") handle(P(o.width, o.height), "corner", setInts("width", "height"));
    if (fn === "getRoundRectPoints") {
      handle(P(o.left, o.top), "top left", setInts("left", "top"));
      handle(P(o.left + o.width, o.top + o.height), "bottom right", (x, y) => {
        state.values.width = Math.round(x) - o.left;
        state.values.height = Math.round(y) - o.top;
      });
    }
    // The true curve the points sample, and the control polygon or frame.
    const arc = (rx, ry, from, span) => {
      const n = Math.min(720, Math.max(8, Math.ceil(Math.abs(span))));
      const pts = [];
      for (let k = 0; k <= n; ++k) {
        const a = (from + span * k / n) * Math.PI / 180;
        pts.push(P(rx + rx * Math.cos(a), ry - ry * Math.sin(a)));
      }
      return pts;
    };
    const chainCurve = (pts, per) => {
      const d = [];
      for (let k = 0; k + per < pts.length; k += per) d.push(pts.slice(k, k + per + 1));
      return d;
    };
    switch (fn) {
      case "plotStraight": case "plotStraightPoints":
        g("poly", ctrl(["start", "end"])); f.curves.push({ kind: "line", points: ctrl(["start", "end"]) }); break;
      case "plotQuad": case "plotQuadPoints":
        g("poly", ctrl(["start", "control", "end"])); f.curves.push({ kind: "bezier", points: ctrl(["start", "control", "end"]) }); break;
      case "plotCubic": case "plotCubicPoints":
        g("poly", ctrl(["start", "control1", "control2", "end"]));
        f.curves.push({ kind: "bezier", points: ctrl(["start", "control1", "control2", "end"]) });
        break;
      case "plotEllipse": case "plotEllipsePoints": {
        g("rect", [P(0, 0), P(2 * o.radiusX, 2 * o.radiusY)]);
        g("ellipse", [P(o.radiusX, o.radiusY), P(o.radiusX, o.radiusY)]);
        let span;
        if (fn === "plotEllipse") span = o.endAngle < o.startAngle ? o.endAngle - o.startAngle + 360 : o.endAngle - o.startAngle;
        else span = (o.accelerate ? o.sweep : Math.fround(o.stepAngle) * Math.max(o.count - 1, 0)) * (o.reverse ? -1 : 1);
        if (Number.isFinite(span) && span !== 0) f.curves.push({ kind: "poly", points: arc(o.radiusX, o.radiusY, fn === "plotEllipse" ? o.startAngle : o.startAngle, Math.max(-1440, Math.min(1440, span))) });
        break;
      }
      case "plotList": case "plotQuads": case "plotCurves": {
        const pts = o.path.map((q) => P(q[0], q[1]));
        g("poly", pts);
        if (fn === "plotList") f.curves.push({ kind: "poly", points: pts });
        else for (const seg of chainCurve(pts, fn === "plotQuads" ? 2 : 3)) f.curves.push({ kind: "bezier", points: seg });
        break;
      }
      case "getQuadPoints": case "calcQuadPoints": {
        const pts = o.chain.map((q) => P(q[0], q[1]));
        g("poly", pts);
        for (const seg of chainCurve(pts, 2)) f.curves.push({ kind: "bezier", points: seg });
        break;
      }
      case "plotRectanglePoints": g("rect", [P(0, 0), P(o.width, o.height)]); break;
      case "getRoundRectPoints": g("rect", [P(o.left, o.top), P(o.left + o.width, o.top + o.height)]); break;
      default: break;
    }
    if (out instanceof Float64Array) {
      const n = out.length / 2;
      f.flat = out;
      if (fn === "getGearPoints") {
        // The gear's outline and its hub ring: one shape with a hole.
        const ring = Math.min(4 * o.teeth + 1, n);
        f.runs.push({ from: 0, to: ring });
        if (n > ring) f.runs.push({ from: ring, to: n, hole: true });
        f.rings = f.runs;
      } else {
        f.runs.push({ from: 0, to: n });
        if (/^get(Poly|Star|Burst|RoundRect)Points$/.test(fn)) f.rings = f.runs;
      }
      const rule = byName[fn].countRule;
      f.text = n.toLocaleString("en-US") + " points" + (rule ? ", as " + rule + " gives" : "");
      return f;
    }
    const cps = ["p0", "p1", "p2", "p3"].filter((k) => o[k]).map((k) => o[k]);
    if (fn === "getCom1Quad" || fn === "getCom1Cubic") {
      const xs = cps.map((p) => p.x), ys = cps.map((p) => p.y);
      const a = P(Math.min(...xs), Math.min(...ys)), b = P(Math.max(...xs), Math.max(...ys));
      g("rect", [a, b]);
      g("measure", [a, b]);
      g("poly", cps);
      f.curves.push({ kind: "bezier", points: cps });
      f.context = cps;
      f.text = "length estimate " + out + " (orange: the diagonal of the control points' box)";
    } else if (fn === "getQPoint" || fn === "getCPoint") {
      g("poly", cps);
      f.curves.push({ kind: "bezier", points: cps });
      f.points = [out];
      f.text = "point (" + out.x + ", " + out.y + ")";
    } else if (fn === "calcBurstPoints") {
      const burst = toPoints(bound.getBurstPoints({ cx: 0, cy: 0, spikes: o.spikes, startAngle: 90,
                                                     innerRadius: o.innerRadius, outerRadius: o.outerRadius }));
      f.contextRing = burst;
      g("measure", [burst[0], burst[2]]);
      f.text = "length " + out + " (orange: tip to mid-valley, in the burst getBurstPoints draws with the same numbers)";
    } else if (fn === "calcQuadPoints") {
      f.context = o.chain.map((q) => P(q[0], q[1]));
      f.text = out + " points: the whole units of the chain's legs";
    } else if (fn === "reorientLast") {
      const at = (d) => { const a = (90 - 45 * d) * Math.PI / 180; return P(100 + 80 * Math.cos(a), 100 - 80 * Math.sin(a)); };
      f.context = [0, 1, 2, 3, 4, 5, 6, 7].map(at);
      for (let d = 0; d < 8; ++d) {
        const a = (90 - 45 * d) * Math.PI / 180;
        f.labels.push({ at: P(100 + 98 * Math.cos(a), 100 - 98 * Math.sin(a)), text: String(d) });
      }
      if (o.direction >= 0 && o.direction < 8) g("measure", [at(o.direction), at(out)]);
      f.text = "reorientLast(" + o.direction + ") = " + out + (o.direction >= 0 && o.direction < 8 ? "" : " (every code outside 0 … 7 gives 3)");
    } else if (fn === "getPointsStar") {
      const n = out.length;
      if (n >= 3 && n <= 2000) {
        const ring = bound.getPolyPoints({ cx: 100, cy: 100, corners: n, startAngle: 90, radius: 90 });
        const flat = new Float64Array(2 * n);
        Array.from(out).forEach((i, k) => { flat[2 * k] = ring[2 * i]; flat[2 * k + 1] = ring[2 * i + 1]; });
        f.flat = flat;
        f.runs.push({ from: 0, to: n });
        f.rings = f.runs;
      }
      f.text = "indices " + (n > 40 ? Array.from(out.slice(0, 40)).join(" ") + " …" : Array.from(out).join(" ")) +
        (n >= 3 ? " (a ring of getPolyPoints joined in their order)" : "");
    }
    if (f.points) {
      f.flat = new Float64Array(f.points.flatMap((p) => [p.x, p.y]));
      f.runs.push({ from: 0, to: f.points.length });
    }
    return f;
  }

  let current = { n: 0, flat: null, refused: null, figure: null, fields: [] };
  let frame = 0;
  let runNo = 0;

  // The refusal's words in the parameter's own name, and the fields it
  // names, from the page's table of the export's refusals; a cause the
  // table does not hold (the binding's own checks) names the fields it
  // mentions.
  function explain(info, cause) {
    const known = DOCS[info.name].refusals.find((r) => r.library === cause);
    if (known) return { text: known.cause, fields: known.fields };
    const names = info.options.map((x) => x.name).filter((n) => new RegExp("\\b" + n + "\\b").test(cause));
    return { text: cause, fields: names };
  }

  function update() {
    const info = byName[state.fn];
    const mine = ++runNo;
    let o = null, error = null;
    try { o = currentOptions(true); } catch (e) { error = e.message; }
    if (!o) { show(info, null, null, null, error); return; }
    if (o.biases && o.biases.pattern && !getWorker()) o.biases = patternBiases(o.biases);
    if (expectedCount(info, o) >= WORKER_AT) {
      const job = callInWorker(state.fn, o);
      if (job) {
        document.body.dataset.busy = "1";
        document.body.dataset.workerCalls = String(Number(document.body.dataset.workerCalls || 0) + 1);
        $("result").textContent = "computing " + expectedCount(info, o).toLocaleString("en-US") + " points…";
        job.then((r) => {
          if (mine !== runNo) return;
          document.body.dataset.busy = "0";
          if (r.fallback) update();
          else if (r.error) show(info, o, null, r.error.refused ? r.error.cause : null, r.error.refused ? null : r.error.message);
          else show(info, o, r.out, null, null, r.index);
        });
        return;
      }
    }
    let out = null, refusal = null;
    try {
      out = bound[state.fn](o);
    } catch (e) {
      if (e instanceof VorlanqBError) refusal = e.cause;
      else error = e.message;
    }
    document.body.dataset.busy = "0";
    show(info, o, out, refusal, error);
  }

  function show(info, o, out, refusal, error, index) {
    const count = out && typeof out === "object" && "length" in out ? out.length / (out instanceof Int32Array ? 1 : 2) : 0;
    if (o) showCode(info, o, refusal ? 0 : count, refusal);
    else $("codes").textContent = "No call: " + error;
    // A capacity left to the counting rule shows the count it became.
    const cap = $("f-capacity");
    if (cap) {
      for (const e of [cap, $("s-capacity")]) e.disabled = state.capacityAuto;
      if (state.capacityAuto && !refusal && !error) cap.value = $("s-capacity").value = String(count);
    }
    for (const e of document.querySelectorAll(".param.bad")) e.classList.remove("bad");
    for (const e of document.querySelectorAll("[aria-invalid]")) e.removeAttribute("aria-invalid");
    const box = $("refusal");
    if (refusal || error) {
      const why = refusal ? explain(info, refusal) : { text: error, fields: error && /path line/.test(error) ? info.options.filter((x) => x.kind === "path" || x.kind === "chain").map((x) => x.name) : [] };
      box.className = "on";
      box.textContent = "";
      box.append(el("b", { text: refusal ? "Refused" : "Not a call" }), el("span", { id: "cause", text: why.text }));
      if (why.fields.length) box.append(el("span", { class: "fields", text: "field" + (why.fields.length > 1 ? "s " : " ") + why.fields.join(", ") }));
      for (const name of why.fields) {
        const wrap = $("param-" + name);
        if (wrap) wrap.classList.add("bad");
        for (const id of ["f-" + name, "f-" + name + "-x", "f-" + name + "-y"]) { const e = $(id); if (e) e.setAttribute("aria-invalid", "true"); }
      }
      current = { n: 0, flat: null, refused: why.text, figure: null, fields: why.fields };
      draw(null);
      $("result").textContent = refusal ? info.name + " returns 0 and writes nothing: " + why.text : error;
    } else {
      box.className = "";
      const f = figure(state.fn, o, out);
      if (index && f.flat === out) Object.assign(f, index);
      // The ghost: profile 0 and no biases, for the exports that take them.
      if (state.ghost && f.flat && info.options.some((x) => x.kind === "biases" || x.kind === "profile") &&
          f.flat.length / 2 < CANVAS_AT) {
        const plain = { ...o };
        delete plain.biases;
        if (plain.profile !== undefined) plain.profile = 0;
        try { f.ghost = bound[state.fn](plain); } catch (e) { f.ghost = null; }
      }
      const n = f.flat ? f.flat.length / 2 : 0;
      current = { n, flat: out instanceof Float64Array ? out : null, out, refused: null, figure: f, fields: [] };
      draw(f);
      $("result").textContent = f.text + (n >= CANVAS_AT ? " · drawn on a canvas as dots, without the lines between them" : "");
    }
    setFrame(Math.min(frame, Math.max(current.n - 1, 0)));
    if (selected >= current.n) select(-1);
    else if (selected >= 0) select(selected);
    document.body.dataset.export = state.fn;
    document.body.dataset.points = String(current.n);
    document.body.dataset.refused = current.refused ? "1" : "0";
    document.body.dataset.run = String(runNo);
  }

  // ---- Drawing --------------------------------------------------------------------

  // The dot ramp's hue at the first point and its sweep to the last, from the
  // palette the page shares with the gallery (palette.css), as the legend's are.
  const paletteNumber = (name) => {
    const text = getComputedStyle(document.documentElement).getPropertyValue(name).trim();
    if (text === "" || !Number.isFinite(Number(text))) throw new Error("the page's style sets no number " + name);
    return Number(text);
  };
  const DOT_HUE = paletteNumber("--vqb-dot-hue"), DOT_SWEEP = paletteNumber("--vqb-dot-sweep");
  const dark = () => matchMedia("(prefers-color-scheme: dark)").matches;

  function dotColour(i, n) {
    const t = n > 1 ? i / (n - 1) : 0;
    const hue = (DOT_HUE + t * DOT_SWEEP) % 360;
    return "hsl(" + Math.round(hue) + ",70%," + Math.round((dark() ? 62 : 50) + 4 * Math.sin(t * 3.14159)) + "%)";
  }

  function niceStep(span, target) {
    const raw = span / target;
    const p = 10 ** Math.floor(Math.log10(raw));
    for (const m of [1, 2, 5, 10]) if (m * p >= raw) return m * p;
    return 10 * p;
  }

  let view = null; // data to pixel mapping of the last drawing
  let paintJob = 0;

  function svgEl(tag, attrs) {
    const e = document.createElementNS(SVG_NS, tag);
    for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
    return e;
  }

  const fin = (x, y) => Number.isFinite(x) && Number.isFinite(y);

  function draw(f) {
    const svg = $("plot");
    svg.textContent = "";
    const canvas = $("dots");
    const W = svg.clientWidth || 800, H = svg.clientHeight || 520;
    svg.setAttribute("viewBox", "0 0 " + W + " " + H);
    document.body.dataset.plotWidth = String(W);
    hideTip();
    view = null;
    ++paintJob;
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(W * ratio);
    canvas.height = Math.round(H * ratio);
    canvas.getContext("2d").clearRect(0, 0, canvas.width, canvas.height);
    document.body.dataset.painted = "1";
    if (!f) return;
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    const addXY = (x, y) => {
      if (!fin(x, y)) return;
      if (x < x0) x0 = x; if (x > x1) x1 = x; if (y < y0) y0 = y; if (y > y1) y1 = y;
    };
    const add = (p) => addXY(p.x, p.y);
    if (f.bounds) [x0, y0, x1, y1] = f.bounds;
    else if (f.flat) {
      // A tight loop: a million points must cost milliseconds here.
      const a = f.flat;
      let ax0 = x0, ay0 = y0, ax1 = x1, ay1 = y1;
      for (let i = 0; i < a.length; i += 2) {
        const x = a[i], y = a[i + 1];
        if (x - x !== 0 || y - y !== 0) continue; // NaN or infinite
        if (x < ax0) ax0 = x;
        if (x > ax1) ax1 = x;
        if (y < ay0) ay0 = y;
        if (y > ay1) ay1 = y;
      }
      x0 = ax0; y0 = ay0; x1 = ax1; y1 = ay1;
    }
    (f.context || []).forEach(add);
    (f.contextRing || []).forEach(add);
    for (const gd of f.guides) {
      if (gd.kind === "ellipse") {
        const [c, r] = gd.points;
        add(P(c.x - r.x, c.y - r.y)); add(P(c.x + r.x, c.y + r.y));
      } else gd.points.forEach(add);
    }
    for (const c of f.curves) if (c.kind === "poly") c.points.forEach(add);
    for (const l of f.labels) add(l.at);
    if (!(x0 <= x1)) { x0 = 0; y0 = 0; x1 = 1; y1 = 1; }
    if (x1 - x0 < 1e-9) { x0 -= 1; x1 += 1; }
    if (y1 - y0 < 1e-9) { y0 -= 1; y1 += 1; }
    const padL = 46, padR = 18, padT = 16, padB = 30;
    let s = Math.min((W - padL - padR) / (x1 - x0), (H - padT - padB) / (y1 - y0)) * 0.92;
    const cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    let ox = padL + (W - padL - padR) / 2 - cx * s, oy = padT + (H - padT - padB) / 2 - cy * s;
    // While a handle is dragged or moved by key the scale stays put, so the
    // square stays under the pointer.
    if (drag) ({ s, ox, oy } = drag.view);
    else if (keyHold) ({ s, ox, oy } = keyHold);
    const X = (x) => ox + x * s, Y = (y) => oy + y * s;
    view = { X, Y, s, ox, oy, W, H };
    // Grid and axes in data units; labels are the real coordinates.
    const vx0 = (padL - ox) / s, vx1 = (W - padR - ox) / s, vy0 = (padT - oy) / s, vy1 = (H - padB - oy) / s;
    const step = niceStep(Math.max(vx1 - vx0, vy1 - vy0), W < 500 ? 6 : 10);
    const grid = svgEl("g", {});
    const fmt = (v) => String(Math.round(v / step) * step).replace(/(\.\d*?[1-9])0{4,}\d*$/, "$1");
    for (let v = Math.ceil(vx0 / step) * step; v <= vx1; v += step) {
      grid.append(svgEl("line", { class: Math.abs(v) < step / 1e6 ? "axis" : "grid", x1: X(v), x2: X(v), y1: padT, y2: H - padB }));
      const t = svgEl("text", { class: "tick", x: X(v), y: H - padB + 16, "text-anchor": "middle" });
      t.textContent = fmt(v);
      grid.append(t);
    }
    for (let v = Math.ceil(vy0 / step) * step; v <= vy1; v += step) {
      grid.append(svgEl("line", { class: Math.abs(v) < step / 1e6 ? "axis" : "grid", y1: Y(v), y2: Y(v), x1: padL, x2: W - padR }));
      const t = svgEl("text", { class: "tick", x: padL - 6, y: Y(v) + 3.5, "text-anchor": "end" });
      t.textContent = fmt(v);
      grid.append(t);
    }
    svg.append(grid);
    const list = (pts) => pts.filter((p) => fin(p.x, p.y)).map((p) => X(p.x).toFixed(2) + "," + Y(p.y).toFixed(2)).join(" ");
    for (const gd of f.guides) {
      if (gd.kind === "poly") svg.append(svgEl("polyline", { class: "guide", points: list(gd.points) }));
      if (gd.kind === "rect") {
        const [a, b] = gd.points;
        svg.append(svgEl("rect", { class: "guide", x: X(Math.min(a.x, b.x)), y: Y(Math.min(a.y, b.y)),
                                   width: Math.abs(b.x - a.x) * s, height: Math.abs(b.y - a.y) * s }));
      }
      if (gd.kind === "ellipse") {
        const [c, r] = gd.points;
        svg.append(svgEl("ellipse", { class: "guide", cx: X(c.x), cy: Y(c.y), rx: Math.abs(r.x) * s, ry: Math.abs(r.y) * s }));
      }
    }
    // The true curve, faint, behind the points that sample it.
    for (const c of f.curves) {
      const pts = c.points;
      if (!pts.every((p) => fin(p.x, p.y))) continue;
      let d = "M" + X(pts[0].x).toFixed(2) + "," + Y(pts[0].y).toFixed(2);
      if (c.kind === "bezier" && pts.length === 3) d += "Q" + list(pts.slice(1));
      else if (c.kind === "bezier" && pts.length === 4) d += "C" + list(pts.slice(1));
      else d += "L" + list(pts.slice(1));
      svg.append(svgEl("path", { class: "curve", d }));
    }
    const n = f.flat ? f.flat.length / 2 : 0;
    const big = n >= CANVAS_AT;
    const rad = n > 150 ? 2.6 : n > 60 ? 3.4 : 4.6;
    view.rad = rad;
    const XY = (i) => X(f.flat[2 * i]).toFixed(2) + "," + Y(f.flat[2 * i + 1]).toFixed(2);
    const runList = (r) => { const a = []; for (let i = r.from; i < r.to; ++i) if (fin(f.flat[2 * i], f.flat[2 * i + 1])) a.push(XY(i)); return a.join(" "); };
    // Context points (a compass, control points) are dots alone; a context ring is an outline.
    if (f.contextRing) svg.append(svgEl("polygon", { class: "shape context", points: list(f.contextRing) }));
    if (f.rings && !big) {
      // One shape: each ring a closed subpath, the hub a hole (even-odd).
      const d = f.rings.map((r) => { const t = runList(r); return t ? "M" + t.replace(/ /g, "L") + "Z" : ""; }).join("");
      if (d) svg.append(svgEl("path", { class: "shape", d, "fill-rule": "evenodd" }));
    } else if (!big && n >= 2) {
      for (const r of f.runs) if (r.to - r.from >= 2) svg.append(svgEl("polyline", { class: "join", points: runList(r) }));
    }
    if (f.ghost && f.ghost.length >= 2) {
      const gh = svgEl("g", { class: "ghost", "aria-hidden": "true" });
      for (let i = 0; i < f.ghost.length; i += 2)
        if (fin(f.ghost[i], f.ghost[i + 1])) gh.append(svgEl("circle", { cx: X(f.ghost[i]).toFixed(2), cy: Y(f.ghost[i + 1]).toFixed(2), r: rad * 1.05 }));
      svg.append(gh);
    }
    for (const p of [...(f.context || []), ...(f.contextRing || [])]) if (fin(p.x, p.y)) svg.append(svgEl("circle", { class: "pt context", cx: X(p.x), cy: Y(p.y), r: rad * 0.8 }));
    // The start ring, unless a handle already stands on the first point.
    const first = n ? ptAt(f.flat, 0) : null;
    const onHandle = first && f.handles.some((h) => Math.hypot(X(h.at.x) - X(first.x), Y(h.at.y) - Y(first.y)) < 8);
    if (first && fin(first.x, first.y) && !onHandle)
      svg.append(svgEl("circle", { class: "start", cx: X(first.x), cy: Y(first.y), r: rad * 2.2 }));
    if (big) paintDots(f, n, X, Y, ratio);
    else {
      const dots = svgEl("g", { class: "dots" });
      // Last first, so that where a ring closes on its first point that dot is on top.
      for (let i = n - 1; i >= 0; --i) {
        const x = f.flat[2 * i], y = f.flat[2 * i + 1];
        if (!fin(x, y)) continue;
        dots.append(svgEl("circle", { class: "pt", cx: X(x).toFixed(2), cy: Y(y).toFixed(2), r: rad, fill: dotColour(i, n), "data-i": i }));
      }
      svg.append(dots);
    }
    for (const gd of f.guides)
      if (gd.kind === "measure") svg.append(svgEl("line", { class: "measure", x1: X(gd.points[0].x), y1: Y(gd.points[0].y), x2: X(gd.points[1].x), y2: Y(gd.points[1].y) }));
    for (const l of f.labels) {
      const t = svgEl("text", { class: "label", x: X(l.at.x), y: Y(l.at.y) });
      t.textContent = l.text;
      svg.append(t);
    }
    svg.append(svgEl("circle", { id: "marker", class: "marker", r: rad * 2.6, cx: -100, cy: -100 }));
    svg.append(svgEl("circle", { id: "hover", class: "hover", r: rad * 1.9, cx: -100, cy: -100 }));
    svg.append(svgEl("circle", { id: "selected", class: "selected", r: Math.max(rad * 2, 9), cx: -100, cy: -100 }));
    f.handles.forEach((h, k) => {
      if (!fin(h.at.x, h.at.y)) return;
      const hx = X(h.at.x), hy = Y(h.at.y);
      const label = "move " + h.name + ", now (" + short(h.at.x) + ", " + short(h.at.y) + "): arrow keys, shift for 10";
      const gEl = svgEl("g", { class: "handle", tabindex: "0", role: "button", "aria-label": label, "data-k": k });
      // A 26 × 26 target (at least 24 × 24 however it rounds) around the visible square, for fingers.
      gEl.append(svgEl("rect", { class: "hit", x: hx - 13, y: hy - 13, width: 26, height: 26 }),
                 svgEl("rect", { class: "box", x: hx - 4.5, y: hy - 4.5, width: 9, height: 9 }));
      gEl.addEventListener("keydown", (ev) => handleKey(ev, k));
      svg.append(gEl);
    });
    placeMarker();
    placeSelected();
  }

  // An hsl() colour of dotColour as the bytes of one canvas pixel.
  function pixelOf(hsl) {
    const [h, sat, l] = hsl.match(/[\d.]+/g).map(Number);
    const s1 = sat / 100, l1 = l / 100, a = s1 * Math.min(l1, 1 - l1);
    const f = (n) => { const k = (n + h / 30) % 12; return Math.round(255 * (l1 - a * Math.max(-1, Math.min(k - 3, 9 - k, 1)))); };
    return new Uint8ClampedArray([f(0), f(8), f(4), 255]);
  }

  // Many dots on the canvas, written straight into its pixels in slices, so
  // that input is answered between them.
  function paintDots(f, n, X, Y, ratio) {
    const job = paintJob;
    const canvas = $("dots");
    const ctx = canvas.getContext("2d");
    const Wd = canvas.width, Hd = canvas.height;
    const image = ctx.createImageData(Wd, Hd);
    const px = new Uint32Array(image.data.buffer);
    const size = Math.max(1, Math.round((n > 200000 ? 1.5 : 2.5) * ratio));
    const buckets = 48;
    const colours = new Uint32Array(buckets);
    for (let b = 0; b < buckets; ++b) colours[b] = new Uint32Array(pixelOf(dotColour(b * (n - 1) / (buckets - 1) || 0, n)).buffer)[0];
    document.body.dataset.painted = "0";
    let i = 0, slices = 0;
    const slice = () => {
      if (job !== paintJob) return;
      const end = Math.min(n, i + SLICE);
      for (; i < end; ++i) {
        const x = Math.round(X(f.flat[2 * i]) * ratio - size / 2), y = Math.round(Y(f.flat[2 * i + 1]) * ratio - size / 2);
        if (!(x >= 0 && y >= 0 && x + size <= Wd && y + size <= Hd)) continue;
        const c = colours[Math.floor(i * buckets / n)];
        for (let dy = 0; dy < size; ++dy) {
          const row = (y + dy) * Wd + x;
          for (let dx = 0; dx < size; ++dx) px[row + dx] = c;
        }
      }
      ctx.putImageData(image, 0, 0);
      document.body.dataset.slices = String(++slices);
      if (i < n) requestAnimationFrame(slice);
      else document.body.dataset.painted = "1";
    };
    slice();
  }

  // ---- Dragging and the keyboard --------------------------------------------------------

  let drag = null; // { handle, view } while a square is held
  let keyHold = null; // the scale while a handle is moved by key

  function svgPoint(ev) {
    const svg = $("plot");
    const r = svg.getBoundingClientRect();
    return { x: (ev.clientX - r.left) * (svg.viewBox.baseVal.width / r.width),
             y: (ev.clientY - r.top) * (svg.viewBox.baseVal.height / r.height) };
  }

  function startDrag(ev) {
    const handles = current.figure ? current.figure.handles : [];
    if (!view || !handles.length) return false;
    const m = svgPoint(ev);
    let best = null, bd = 13 * 13;
    for (const h of handles) {
      const d = (view.X(h.at.x) - m.x) ** 2 + (view.Y(h.at.y) - m.y) ** 2;
      if (d <= bd) { bd = d; best = h; }
    }
    if (!best) return false;
    drag = { handle: best, index: handles.indexOf(best), view: { s: view.s, ox: view.ox, oy: view.oy } };
    $("plot").setPointerCapture(ev.pointerId);
    document.body.dataset.dragging = "1";
    ev.preventDefault();
    return true;
  }

  function moveDrag(ev) {
    const m = svgPoint(ev);
    const v = drag.view;
    drag.handle.set((m.x - v.ox) / v.s, (m.y - v.oy) / v.s);
    syncFields();
    update();
    record("drag");
    // The handle objects are made anew by each call; keep holding the same one.
    const again = current.figure && current.figure.handles[drag.index];
    if (again) drag.handle = again;
  }

  function endDrag() {
    drag = null;
    document.body.dataset.dragging = "0";
    update();
    record("drag");
    commit();
  }

  // Arrow keys move a focused handle by one unit (ten with shift).
  function handleKey(ev, k) {
    const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    const d = steps[ev.key];
    if (!d || !current.figure) return;
    ev.preventDefault();
    const h = current.figure.handles[k];
    const by = ev.shiftKey ? 10 : 1;
    if (!keyHold) keyHold = { s: view.s, ox: view.ox, oy: view.oy };
    h.set(h.at.x + d[0] * by, h.at.y + d[1] * by);
    syncFields();
    update();
    record("key-" + k);
    const again = document.querySelector('#plot .handle[data-k="' + k + '"]');
    if (again) again.focus();
  }

  // The form's fields show the state after a drag.
  function syncFields() {
    for (const [name, v] of Object.entries(state.values)) {
      if (Array.isArray(v)) {
        ["x", "y"].forEach((axis, k) => {
          for (const id of ["f-", "s-"]) { const e = $(id + name + "-" + axis); if (e) e.value = String(v[k]); }
        });
      } else if (typeof v === "number") {
        for (const id of ["f-", "s-"]) { const e = $(id + name); if (e && e.type !== "checkbox" && e.tagName !== "SELECT") e.value = String(v); }
      }
    }
    for (const [name, text] of Object.entries(state.paths)) { const e = $("f-" + name); if (e) e.value = text; }
  }

  // ---- Hover, selection and the points' focus --------------------------------------------

  // Values for reading: at most three decimals; the full value is in the
  // line under the drawing for the selected point.
  const short = (v) => (typeof v !== "number" || Number.isInteger(v) || !Number.isFinite(v) ? String(v) : String(Number(v.toFixed(3))));
  const ordinal = (i) => "point " + (i + 1).toLocaleString("en-US") + " of " + current.n.toLocaleString("en-US");

  let selected = -1;

  function nearest(mx, my, within) {
    const f = current.figure;
    if (!view || !f || !f.flat) return -1;
    let best = -1, bd = within * within;
    const flat = f.flat, s = view.s, ox = view.ox - mx, oy = view.oy - my;
    if (f.grid) {
      // The grid's cells within reach of the pointer, one point each.
      const g = f.grid, r = within / s;
      const dx0 = (mx - view.ox) / s, dy0 = (my - view.oy) / s;
      const cx0 = Math.max(0, Math.floor((dx0 - r - g.x0) * g.kx)), cx1 = Math.min(g.size - 1, Math.floor((dx0 + r - g.x0) * g.kx));
      const cy0 = Math.max(0, Math.floor((dy0 - r - g.y0) * g.ky)), cy1 = Math.min(g.size - 1, Math.floor((dy0 + r - g.y0) * g.ky));
      for (let cy = cy0; cy <= cy1; ++cy) {
        for (let cx = cx0; cx <= cx1; ++cx) {
          const i = g.cells[cy * g.size + cx];
          if (i < 0) continue;
          const dx = ox + flat[2 * i] * s, dy = oy + flat[2 * i + 1] * s;
          const d = dx * dx + dy * dy;
          if (d <= bd) { bd = d; best = i; }
        }
      }
      return best;
    }
    for (let i = 0; i < flat.length; i += 2) {
      const dx = ox + flat[i] * s, dy = oy + flat[i + 1] * s;
      const d = dx * dx + dy * dy;
      if (d <= bd) { bd = d; best = i / 2; }
    }
    return best;
  }

  function hideTip() { const t = $("tip"); if (t) t.style.display = "none"; }

  // The tooltip beside point i, on the side with fewest other points under it.
  function showTip(i) {
    const tip = $("tip"), f = current.figure;
    if (i < 0 || !f || !f.flat || !view || i >= f.flat.length / 2) { hideTip(); return; }
    const p = ptAt(f.flat, i);
    tip.textContent = ordinal(i) + "  (" + short(p.x) + ", " + short(p.y) + ")";
    tip.style.display = "block";
    const svg = $("plot").getBoundingClientRect(), fig = $("figure").getBoundingClientRect();
    const k = svg.width / view.W;
    const px = view.X(p.x) * k + svg.left - fig.left, py = view.Y(p.y) * k + svg.top - fig.top;
    const w = tip.offsetWidth, h = tip.offsetHeight, gap = 14;
    const spots = [[px + gap, py - gap - h], [px - gap - w, py - gap - h], [px + gap, py + gap], [px - gap - w, py + gap],
                   [px - w / 2, py - 2 * gap - h], [px - w / 2, py + 2 * gap]];
    const n = f.flat.length / 2, stride = Math.max(1, Math.floor(n / 4000));
    let best = null, bestScore = Infinity;
    for (const [l, t] of spots) {
      const inside = l >= 0 && t >= 0 && l + w <= fig.width && t + h <= fig.height;
      let score = inside ? 0 : 1e9;
      for (let j = 0; j < n; j += stride) {
        const qx = view.X(f.flat[2 * j]) * k + svg.left - fig.left, qy = view.Y(f.flat[2 * j + 1]) * k + svg.top - fig.top;
        if (qx > l - 6 && qx < l + w + 6 && qy > t - 6 && qy < t + h + 6) score += 1;
      }
      if (score < bestScore) { bestScore = score; best = [l, t]; }
    }
    tip.style.left = Math.max(0, Math.min(best[0], fig.width - w)) + "px";
    tip.style.top = Math.max(0, Math.min(best[1], fig.height - h)) + "px";
    document.body.dataset.hover = String(i);
  }

  function hover(ev) {
    if (!view || !current.n) { hideTip(); return; }
    const m = svgPoint(ev);
    // 12 pixels around each point: a 24-pixel target, for fingers too.
    const best = nearest(m.x, m.y, 12);
    const ring = $("hover");
    if (best < 0) { hideTip(); if (ring) ring.setAttribute("cx", -100); return; }
    showTip(best);
    const p = ptAt(current.figure.flat, best);
    if (ring) { ring.setAttribute("cx", view.X(p.x)); ring.setAttribute("cy", view.Y(p.y)); }
    if (ev.type === "pointerdown") select(best);
  }

  function placeSelected() {
    const ring = $("selected"), f = current.figure;
    const ok = ring && view && f && f.flat && selected >= 0 && selected < current.n;
    if (!ok) { if (ring) ring.setAttribute("cx", -100); return; }
    ring.setAttribute("cx", view.X(f.flat[2 * selected]));
    ring.setAttribute("cy", view.Y(f.flat[2 * selected + 1]));
  }

  // The selected point: ringed, named in the line under the drawing with its
  // full values, and the value of the points' keyboard control.
  function select(i) {
    const f = current.figure;
    const pf = $("pointFocus");
    if (!f || !f.flat || !current.n || i < 0) {
      selected = -1;
      $("pointInfo").textContent = "";
      pf.setAttribute("aria-valuenow", "0");
      pf.setAttribute("aria-valuetext", "no points");
      placeSelected();
      return;
    }
    selected = Math.max(0, Math.min(current.n - 1, i));
    const p = ptAt(f.flat, selected);
    $("pointInfo").textContent = ordinal(selected) + ": x = " + p.x + ", y = " + p.y + " (the full values; index " + selected + " in the array)";
    pf.setAttribute("aria-valuemin", "1");
    pf.setAttribute("aria-valuemax", String(current.n));
    pf.setAttribute("aria-valuenow", String(selected + 1));
    pf.setAttribute("aria-valuetext", ordinal(selected) + ", x " + short(p.x) + ", y " + short(p.y));
    document.body.dataset.selected = String(selected);
    placeSelected();
  }

  function pointKey(ev) {
    const n = current.n;
    if (!n) return;
    const moves = { ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1, PageUp: 10, PageDown: -10 };
    let i = selected < 0 ? 0 : selected;
    if (ev.key in moves) i += moves[ev.key] * (ev.shiftKey ? 10 : 1);
    else if (ev.key === "Home") i = 0;
    else if (ev.key === "End") i = n - 1;
    else return;
    ev.preventDefault();
    select(i);
    showTip(selected);
  }

  // ---- Animation --------------------------------------------------------------------

  let timer = null;

  function placeMarker() {
    const m = $("marker"), f = current.figure;
    // At the first point with the animation at rest the marker would only
    // pile on the start's glyphs: it shows once the animation has moved.
    const shown = m && view && f && f.flat && frame < current.n && (frame > 0 || timer);
    if (!shown) { if (m) m.setAttribute("cx", -100); return; }
    m.setAttribute("cx", view.X(f.flat[2 * frame]));
    m.setAttribute("cy", view.Y(f.flat[2 * frame + 1]));
  }

  function setFrame(i) {
    frame = i;
    const n = current.n, f = current.figure;
    const slider = $("frame");
    slider.min = "1";
    slider.max = String(Math.max(n, 1));
    slider.value = String(i + 1);
    const p = n && f && f.flat ? ptAt(f.flat, i) : null;
    const text = n ? ordinal(i) + (p ? "  (" + short(p.x) + ", " + short(p.y) + ")" : "") : "no points";
    $("frameText").textContent = text;
    slider.setAttribute("aria-valuetext", text);
    $("playButton").disabled = n < 2;
    document.body.dataset.frame = String(i);
    placeMarker();
  }

  function stop() {
    if (timer) clearInterval(timer);
    timer = null;
    $("playButton").textContent = "Play";
  }

  function play() {
    if (timer) { stop(); record("frame"); return; }
    const fps = Math.min(60, Math.max(1, Number($("fps").value) || 8));
    $("playButton").textContent = "Pause";
    timer = setInterval(() => {
      const n = current.n;
      if (n < 2) { stop(); return; }
      setFrame((frame + 1) % n);
    }, 1000 / fps);
  }

  // ---- Downloads -------------------------------------------------------------------------

  function download(name, parts, type) {
    const url = URL.createObjectURL(new Blob(parts, { type }));
    const a = el("a", { href: url, download: name });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  const baseName = () => "vorlanqb-" + state.fn;

  // The call that made the points, as the JavaScript module takes it.
  function callRecord() {
    const o = currentOptions();
    const plain = {};
    for (const [k, v] of Object.entries(o)) plain[k] = ArrayBuffer.isView(v) ? Array.from(v) : v;
    return { function: state.fn, options: plain, version: VERSION, link: location.href.split("#")[0] + encodeState() };
  }

  // Rows are written in slices, so that a million points do not hold the page.
  function rowsInSlices(n, row, done) {
    const parts = [];
    let i = 0;
    const step = () => {
      const end = Math.min(n, i + 100000);
      const chunk = [];
      for (; i < end; ++i) chunk.push(row(i));
      parts.push(chunk.join(""));
      if (i < n) setTimeout(step, 0);
      else done(parts);
    };
    step();
  }

  function exportCSV() {
    const f = current.figure;
    if (!f || !f.flat) return;
    const flat = f.flat;
    const head = "# " + JSON.stringify(callRecord()) + "\nindex,x,y\n";
    rowsInSlices(flat.length / 2, (i) => i + "," + flat[2 * i] + "," + flat[2 * i + 1] + "\n",
                 (parts) => download(baseName() + ".csv", [head, ...parts], "text/csv"));
  }

  function exportJSON() {
    const f = current.figure;
    if (!f || !f.flat) return;
    const flat = f.flat;
    const rec = callRecord();
    const head = JSON.stringify({ call: rec, count: flat.length / 2 }).slice(0, -1) + ",\"points\":[";
    rowsInSlices(flat.length / 2, (i) => (i ? "," : "") + "[" + flat[2 * i] + "," + flat[2 * i + 1] + "]",
                 (parts) => download(baseName() + ".json", [head, ...parts, "]}\n"], "application/json"));
  }

  // The drawing as a standalone SVG: the page's styles resolved into each
  // element, the canvas's dots (large counts) as an embedded image.
  const STYLED = ["fill", "stroke", "stroke-width", "stroke-dasharray", "opacity", "font-family", "font-size",
                  "text-anchor", "dominant-baseline", "fill-rule", "fill-opacity", "stroke-opacity"];
  function svgText() {
    const live = $("plot");
    const copy = live.cloneNode(true);
    copy.setAttribute("xmlns", SVG_NS);
    copy.setAttribute("width", String(view ? view.W : live.clientWidth));
    copy.setAttribute("height", String(view ? view.H : live.clientHeight));
    copy.removeAttribute("id");
    const a = live.querySelectorAll("*"), b = copy.querySelectorAll("*");
    for (let i = 0; i < a.length; ++i) {
      const cs = getComputedStyle(a[i]);
      b[i].removeAttribute("class");
      b[i].removeAttribute("tabindex");
      for (const k of STYLED) b[i].style.setProperty(k, cs.getPropertyValue(k));
      // The page's own affordances stay behind: handles, hover and selection rings.
      if (cs.display === "none" || a[i].closest(".handle") || a[i].matches(".hover, .selected")) b[i].remove();
    }
    const back = document.createElementNS(SVG_NS, "rect");
    back.setAttribute("width", "100%");
    back.setAttribute("height", "100%");
    back.setAttribute("fill", getComputedStyle($("dots")).backgroundColor); // the plot's colour, behind the SVG
    copy.insertBefore(back, copy.firstChild);
    if (current.n >= CANVAS_AT) {
      const img = document.createElementNS(SVG_NS, "image");
      img.setAttribute("href", $("dots").toDataURL("image/png"));
      img.setAttribute("width", copy.getAttribute("width"));
      img.setAttribute("height", copy.getAttribute("height"));
      copy.insertBefore(img, back.nextSibling.nextSibling);
    }
    return new XMLSerializer().serializeToString(copy);
  }

  function exportSVG() { download(baseName() + ".svg", ['<?xml version="1.0" encoding="UTF-8"?>\n', svgText()], "image/svg+xml"); }

  function exportPNG() {
    const text = svgText();
    const img = new Image();
    const W = view ? view.W : 800, H = view ? view.H : 520, k = 2;
    img.onload = () => {
      const c = document.createElement("canvas");
      c.width = W * k;
      c.height = H * k;
      c.getContext("2d").drawImage(img, 0, 0, W * k, H * k);
      c.toBlob((blob) => download(baseName() + ".png", [blob], "image/png"), "image/png");
    };
    img.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(text);
  }

  // ---- Start ------------------------------------------------------------------------

  const select_ = $("export");
  const families = [];
  for (const f of FUNCTIONS) if (!families.includes(f.family)) families.push(f.family);
  for (const fam of families) {
    const group = el("optgroup", { label: fam });
    for (const f of FUNCTIONS.filter((x) => x.family === fam)) group.append(el("option", { value: f.name, text: f.name }));
    select_.append(group);
  }
  function choose(fn) {
    stop();
    reset(fn);
    select_.value = fn;
    buildForm();
    frame = 0;
    selected = -1;
    update();
    select(-1);
  }
  // From the URL: on load, and when back or forward reaches another state.
  function fromHash() {
    stop();
    const got = decodeState(location.hash);
    if (!got) { choose("plotStraight"); return; }
    select_.value = state.fn;
    buildForm();
    frame = got.frame;
    selected = -1;
    update();
    select(-1);
  }
  select_.addEventListener("change", () => { choose(select_.value); record("export"); commit(); });
  $("playButton").addEventListener("click", play);
  $("frame").addEventListener("input", () => { stop(); setFrame(Number($("frame").value) - 1); record("frame"); });
  $("fps").addEventListener("change", () => { if (timer) { stop(); play(); } });
  $("ghost").addEventListener("change", () => { state.ghost = $("ghost").checked; update(); record("ghost"); commit(); });
  $("plot").addEventListener("pointermove", (ev) => (drag ? moveDrag(ev) : hover(ev)));
  $("plot").addEventListener("pointerdown", (ev) => { if (!startDrag(ev)) hover(ev); });
  $("plot").addEventListener("pointerup", () => { if (drag) endDrag(); });
  $("plot").addEventListener("pointercancel", () => { if (drag) endDrag(); });
  $("plot").addEventListener("pointerleave", hideTip);
  $("plot").addEventListener("focusout", () => { keyHold = null; });
  $("pointFocus").addEventListener("keydown", pointKey);
  $("pointFocus").addEventListener("focus", () => { if (selected < 0 && current.n) select(0); if (selected >= 0) showTip(selected); });
  $("pointFocus").addEventListener("blur", hideTip);
  $("saveSVG").addEventListener("click", exportSVG);
  $("savePNG").addEventListener("click", exportPNG);
  $("saveCSV").addEventListener("click", exportCSV);
  $("saveJSON").addEventListener("click", exportJSON);
  window.addEventListener("popstate", fromHash);
  let resizeTimer = null;
  window.addEventListener("resize", () => { clearTimeout(resizeTimer); resizeTimer = setTimeout(update, 60); });
  matchMedia("(prefers-color-scheme: dark)").addEventListener("change", () => update());
  $("version").textContent = VERSION;
  // On a narrow screen the description and legend fold away under their summary.
  if (matchMedia("(max-width: 860px)").matches) $("about").open = false;

  // For scripts that drive the page (the browser test): load a call's
  // options into the form as a person would type them, and read the points.
  window.vqbPlayground = {
    choose,
    load(fn, o) {
      choose(fn);
      for (const opt of byName[fn].options) {
        const v = o[opt.name];
        if (v === undefined) continue;
        if (opt.kind === "path" || opt.kind === "chain") {
          const pairs = Array.isArray(v[0]) ? v : Array.from({ length: v.length / 2 }, (_, i) => [v[2 * i], v[2 * i + 1]]);
          state.paths[opt.name] = pointsText(pairs);
        } else if (opt.kind === "biases") state.bias = { mode: "list", a: 0, b: 0, list: Array.from(v).join(", ") };
        else if (opt.kind === "point") state.values[opt.name] = Array.isArray(v) ? [v[0], v[1]] : [v.x, v.y];
        else {
          state.values[opt.name] = v;
          if (opt.name === "capacity") state.capacityAuto = false;
        }
      }
      buildForm();
      update();
      record("load");
      commit();
    },
    points: () => (current.flat instanceof Float64Array ? Array.from(current.flat) : null),
    result: () => (ArrayBuffer.isView(current.out) ? Array.from(current.out) : current.out),
    options: () => currentOptions(),
    refused: () => current.refused,
    hash: () => encodeState(),
    // Where point i is drawn, in the window's coordinates.
    at(i) {
      const r = $("plot").getBoundingClientRect(), k = r.width / view.W, f = current.figure;
      return { x: r.left + view.X(f.flat[2 * i]) * k, y: r.top + view.Y(f.flat[2 * i + 1]) * k };
    },
  };

  fromHash();
  history.replaceState(null, "", encodeState());
  document.body.dataset.status = "ready";
}
