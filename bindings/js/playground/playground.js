// The playground: a form for any export, built from the binding's description
// of it (FUNCTIONS), the call run on every change, its points drawn with axes
// and grid, an animation marker, and the same call written out in C, Python,
// C# and JavaScript. Runs in the same module as the binding, after it.
{
  const $ = (id) => document.getElementById(id);
  const SVG_NS = "http://www.w3.org/2000/svg";
  const byName = Object.fromEntries(FUNCTIONS.map((f) => [f.name, f]));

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

  // The form's state for the current export: option values, the bias
  // pattern, the text of a path.
  const state = { fn: "plotStraight", values: {}, bias: { mode: "zero", a: -50, b: 50, list: "" }, paths: {},
                  capacityAuto: true };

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

  // The slot count a sampler's biases must match, from the counting rule.
  function slotCount(info, o) {
    if (!info.options.some((x) => x.kind === "biases")) return 0;
    const a = {};
    for (const p of info.params) {
      if (p.ignored) a[p.name] = 0;
      else if (p.lengthOf) a[p.name] = (o[p.lengthOf] || []).length;
      else if (p.flag) a[p.name] = o[p.name] ? 1 : 0;
      else if (p.type === "int32_t") a[p.name] = o[p.name] ?? 0;
    }
    const n = info.count(a, helpers);
    return Number.isFinite(n) && n > 0 && n <= 100000 ? n : 0;
  }

  function biasesFor(n) {
    const b = state.bias;
    if (b.mode === "zero" || n === 0) return undefined;
    if (b.mode === "constant") return new Array(n).fill(Number(b.a));
    if (b.mode === "ramp") return Array.from({ length: n }, (_, i) => (n > 1 ? Number(b.a) + (Number(b.b) - Number(b.a)) * i / (n - 1) : Number(b.a)));
    if (b.mode === "alternate") return Array.from({ length: n }, (_, i) => (i % 2 ? -Number(b.a) : Number(b.a)));
    const listed = b.list.split(/[\s,;]+/).filter(Boolean).map(Number);
    return Array.from({ length: n }, (_, i) => (Number.isFinite(listed[i]) ? listed[i] : 0));
  }

  // The options object of the current call, as a JavaScript caller writes it.
  function currentOptions() {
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
      const b = biasesFor(slotCount(info, o));
      if (b) o.biases = b;
    }
    return o;
  }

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

  function numberField(label, id, value, range, set, isInt) {
    const [min, max, step] = range;
    const num = el("input", { type: "number", id: "f-" + id, step: String(step), value: String(value), "aria-label": label });
    const slider = el("input", { type: "range", id: "s-" + id, min: String(min), max: String(max), step: String(step),
                                 value: String(value), "aria-label": label + " slider" });
    const apply = (src) => {
      const v = Number(src.value);
      if (src.value === "" || !Number.isFinite(v)) return;
      const w = isInt ? Math.trunc(v) : v;
      if (src === slider) num.value = String(w);
      else slider.value = String(Math.min(max, Math.max(min, w)));
      set(w);
      update();
    };
    num.addEventListener("input", () => apply(num));
    slider.addEventListener("input", () => apply(slider));
    return el("div", { class: "field" }, el("span", { text: label }), num, slider);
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
      if (opt.kind === "int" && name === "capacity") {
        const auto = el("input", { type: "checkbox", id: "f-capacityAuto" });
        auto.checked = state.capacityAuto;
        const row = numberField(name, name, state.values[name], range, (v) => { state.values[name] = v; }, true);
        auto.addEventListener("change", () => {
          state.capacityAuto = auto.checked;
          if (!auto.checked) state.values[name] = Number($("f-capacity").value); // start from the count
          update();
        });
        box.append(row, el("div", { class: "hint" }, el("label", {}, auto, " as many as the chain gives (the counting rule)")));
      } else if (opt.kind === "int" || opt.kind === "double" || opt.kind === "float") {
        box.append(numberField(name, name, state.values[name], range, (v) => { state.values[name] = v; }, opt.kind === "int"));
        if (opt.kind === "float") box.append(el("div", { class: "hint", text: "a 32-bit float in C" }));
      } else if (opt.kind === "flag") {
        const c = el("input", { type: "checkbox", id: "f-" + name });
        c.checked = !!state.values[name];
        c.addEventListener("change", () => { state.values[name] = c.checked; update(); });
        box.append(el("div", { class: "field wide" }, el("span", { text: name }), el("label", {}, c)));
      } else if (opt.kind === "profile") {
        const s = el("select", { id: "f-" + name });
        for (const [v, t] of PROFILES) s.append(el("option", { value: String(v), text: t }));
        s.value = String(state.values[name]);
        s.addEventListener("change", () => { state.values[name] = Number(s.value); update(); });
        box.append(el("div", { class: "field wide" }, el("span", { text: name }), s));
      } else if (opt.kind === "point") {
        for (const k of [0, 1]) {
          const axis = k ? "y" : "x";
          box.append(numberField(name + "." + axis, name + "-" + axis, state.values[name][k], RANGES[axis],
                                 (v) => { state.values[name][k] = v; }, false));
        }
      } else if (opt.kind === "path" || opt.kind === "chain") {
        const t = el("textarea", { id: "f-" + name, spellcheck: "false", "aria-label": name });
        t.value = state.paths[name];
        t.addEventListener("input", () => { state.paths[name] = t.value; update(); });
        const preset = el("select", { id: "p-" + name, "aria-label": name + " preset" });
        preset.append(el("option", { value: "", text: "load a path…" }));
        for (const k of Object.keys(PATHS)) preset.append(el("option", { value: k, text: k }));
        preset.addEventListener("change", () => {
          if (!preset.value) return;
          t.value = state.paths[name] = pointsText(PATHS[preset.value]);
          preset.value = "";
          update();
        });
        box.append(el("div", { class: "group" }),
                   el("div", { class: "field wide" }, el("span", { text: name }), t),
                   el("div", { class: "field wide" }, el("span", {}), preset),
                   el("div", { class: "hint", text: "one point per line: x, y" + (opt.kind === "chain" ? " (integers)" : "") }));
      } else if (opt.kind === "biases") {
        const b = state.bias;
        const mode = el("select", { id: "f-biasMode", "aria-label": "bias pattern" });
        for (const [v, t] of [["zero", "all 0"], ["constant", "every slot a"], ["ramp", "a … b across the slots"],
                              ["alternate", "a, −a, a, …"], ["list", "per slot (list)"]])
          mode.append(el("option", { value: v, text: t }));
        mode.value = b.mode;
        const extra = el("div", {});
        const fill = () => {
          extra.textContent = "";
          if (b.mode === "constant" || b.mode === "ramp" || b.mode === "alternate")
            extra.append(numberField("a", "biasA", b.a, [-200, 200, 1], (v) => { b.a = v; }, false));
          if (b.mode === "ramp") extra.append(numberField("b", "biasB", b.b, [-200, 200, 1], (v) => { b.b = v; }, false));
          if (b.mode === "list") {
            const t = el("textarea", { id: "f-biasList", spellcheck: "false", "aria-label": "biases" });
            t.value = b.list;
            t.addEventListener("input", () => { b.list = t.value; update(); });
            extra.append(el("div", { class: "field wide" }, el("span", { text: "list" }), t),
                         el("div", { class: "hint", text: "percent per slot, in order; missing slots 0" }));
          }
        };
        mode.addEventListener("change", () => { b.mode = mode.value; fill(); update(); });
        fill();
        box.append(el("div", { class: "group" }), el("div", { class: "field wide" }, el("span", { text: "biases" }), mode), extra);
      }
    }
    const hidden = info.params.filter((p) => p.ignored).map((p) => p.name);
    if (hidden.length) box.append(el("div", { class: "hint group", text: "ignored (passed as 0): " + hidden.join(", ") }));
  }

  // ---- The call in four languages ----------------------------------------------------

  const num = (v) => String(Object.is(v, -0) ? 0 : v);
  // The profile's name in C (Spacing...), JavaScript and C# (Profile. and SpacingProfile.), Python.
  const PROFILE_NAMES = { 0: ["Uniform", "UNIFORM"], 1: ["Accelerating", "ACCELERATING"], 2: ["SlowMiddle", "SLOW_MIDDLE"],
                          3: ["FastMiddle", "FAST_MIDDLE"] };
  // The Python and C# names, from api/vqbapi.py by way of build_page.py.
  const snake = (s) => VQB_NAMES[s][0];
  const pascalName = (s) => VQB_NAMES[s][1];

  function cCall(info, o, count) {
    const lines = [];
    const args = [];
    const p0 = (p) => "(PointD){" + num(p.x) + ", " + num(p.y) + "}";
    for (const p of info.params) {
      const v = o[p.name];
      if (p.ignored) args.push("0");
      else if (p.role === "slots") {
        const b = o.biases;
        const init = b ? "{" + b.map((x) => "{" + num(x) + "}").join(", ") + "}" : "{{0}}";
        lines.push("SampleSlot " + p.name + "[" + Math.max(count, 1) + "] = " + init + ";  /* " + info.countRule +
                   "; x: each point's bias */");
        args.push(p.name);
      } else if (p.role === "out") {
        const t = p.type.indexOf("int32_t") >= 0 ? "int32_t" : "PointD";
        lines.push(t + " " + p.name + "[" + Math.max(count, 1) + "];  /* " + info.countRule + " */");
        args.push(p.name);
      } else if (p.role === "in") {
        const t = p.type.indexOf("PointI") >= 0 ? "PointI" : "PointD";
        lines.push("const " + t + " " + p.name + "[" + Math.max(v.length, 1) + "] = {" +
                   (v.length ? v.map((q) => "{" + num(q[0]) + ", " + num(q[1]) + "}").join(", ") : "{0, 0}") + "};");
        args.push(p.name);
      } else if (p.lengthOf) args.push(String(o[p.lengthOf].length));
      else if (p.type === "PointD") args.push(p0(v));
      else if (p.type === "float") args.push(num(v) + (Number.isInteger(v) ? ".0f" : "f"));
      else if (p.name === "capacity" && v === undefined) args.push(String(count));
      else if (p.flag) args.push(v ? "1" : "0");
      else if (p.enum) args.push(PROFILE_NAMES[v] ? "Spacing" + PROFILE_NAMES[v][0] : num(v));
      else args.push(num(v ?? 0));
    }
    const call = info.name + "(" + args.join(", ") + ")";
    const lhs = { bool: "VqbBool ok = ", double: "double length = ", point: "PointD point = ",
                  int: "int32_t " + resultName(info) + " = ", one: "" }[info.result];
    lines.push(lhs + call + ";");
    return lines.join("\n");
  }

  function resultName(info) {
    if (info.name === "calcBurstPoints") return "length";
    if (info.name === "reorientLast") return "opposite";
    return { bool: "points", double: "length", point: "point", int: "n", one: "indices" }[info.result];
  }

  function value(lang, kind, v) {
    if (kind === "profile" && PROFILE_NAMES[v]) {
      const [js, py] = PROFILE_NAMES[v];
      return lang === "py" ? "vorlanqb.Profile." + py : lang === "cs" ? "SpacingProfile." + js : "vqb.Profile." + js;
    }
    if (kind === "flag") return lang === "py" ? (v ? "True" : "False") : (v ? "true" : "false");
    if (kind === "point") {
      if (lang === "py") return "(" + num(v.x) + ", " + num(v.y) + ")";
      if (lang === "cs") return "new PointD(" + num(v.x) + ", " + num(v.y) + ")";
      return "{ x: " + num(v.x) + ", y: " + num(v.y) + " }";
    }
    if (kind === "path" || kind === "chain") {
      const t = kind === "chain" ? "PointI" : "PointD";
      if (lang === "py") return "[" + v.map((q) => "(" + num(q[0]) + ", " + num(q[1]) + ")").join(", ") + "]";
      if (lang === "cs") return "new " + t + "[] { " + v.map((q) => "new " + t + "(" + num(q[0]) + ", " + num(q[1]) + ")").join(", ") + " }";
      return "[" + v.map((q) => "[" + num(q[0]) + ", " + num(q[1]) + "]").join(", ") + "]";
    }
    if (kind === "biases") {
      if (lang === "cs") return "new double[] { " + v.map(num).join(", ") + " }";
      return "[" + v.map(num).join(", ") + "]";
    }
    if (kind === "float" && lang === "cs") return num(v) + "f";
    return num(v);
  }

  function highLevel(lang, info, o) {
    const parts = [];
    // Biases last, as Python takes them (by keyword, after the rest).
    for (const opt of [...info.options.filter((x) => x.kind !== "biases"), ...info.options.filter((x) => x.kind === "biases")]) {
      if (o[opt.name] === undefined) continue;
      if (lang === "cs" && opt.name === "capacity") continue; // C#'s returning form sizes its array by the rule
      const name = lang === "py" ? snake(opt.name) : opt.name;
      const v = value(lang, opt.kind, o[opt.name]);
      parts.push(lang === "js" ? name + ": " + v : lang === "py" ? name + "=" + v : name + ": " + v);
    }
    const out = resultName(info);
    if (lang === "py") return out + " = vorlanqb." + snake(info.name) + "(" + parts.join(", ") + ")";
    if (lang === "cs") return "var " + out + " = Vqb." + pascalName(info.name) + "(" + parts.join(", ") + ");";
    return "const " + out + " = vqb." + info.name + "({ " + parts.join(", ") + " });";
  }

  function showCode(info, o, count, refusal) {
    const note = refusal ? { c: "/* refused: " + refusal + " */", py: "# raises: " + refusal, cs: "// throws: " + refusal,
                             js: "// throws VorlanqBError: " + refusal } : {};
    const blocks = [
      ["C", "c", "#include \"vorlanqb.h\"\n" + cCall(info, o, count) + (refusal ? "\n" + note.c : "")],
      ["Python", "py", "import vorlanqb\n" + highLevel("py", info, o) + (refusal ? "\n" + note.py : "")],
      ["C#", "cs", "using VorlanqB;\n" + highLevel("cs", info, o) + (refusal ? "\n" + note.cs : "")],
      ["JavaScript", "js", "import * as vqb from \"vorlanqb\";\n" + highLevel("js", info, o) + (refusal ? "\n" + note.js : "")],
    ];
    const box = $("codes");
    box.textContent = "";
    for (const [title, id, text] of blocks) {
      const pre = el("pre", { id: "code-" + id, text });
      const button = el("button", { type: "button", text: "Copy" });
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

  // The figure of a call: runs of points (rings drawn as outlines), guides,
  // labels, and a line of result text.
  function figure(fn, o, out) {
    const f = { runs: [], guides: [], labels: [], handles: [], text: "" };
    const P = (x, y) => ({ x, y });
    const pts = (flat) => toPoints(flat);
    const g = (kind, points, extra) => f.guides.push({ kind, points, ...extra });
    const ctrl = (names) => names.map((n) => P(o[n + "X"], o[n + "Y"]));
    // Squares a person can drag: each moves the fields it stands for.
    const handle = (at, set) => f.handles.push({ at, set });
    const setInts = (nx, ny) => (x, y) => { state.values[nx] = Math.round(x); state.values[ny] = Math.round(y); };
    for (const opt of byName[fn].options) {
      const n = opt.name;
      if (opt.kind === "int" && n.endsWith("X") && o[n.slice(0, -1) + "Y"] !== undefined)
        handle(P(o[n], o[n.slice(0, -1) + "Y"]), setInts(n, n.slice(0, -1) + "Y"));
      if (opt.kind === "point")
        handle(o[n], (x, y) => { state.values[n] = [Math.round(x), Math.round(y)]; });
      if (opt.kind === "path" || opt.kind === "chain")
        o[n].forEach((q, i) => handle(P(q[0], q[1]), (x, y) => {
          const list = parsePoints(state.paths[n]);
          list[i] = [Math.round(x), Math.round(y)];
          state.paths[n] = pointsText(list);
        }));
    }
    if (o.cx !== undefined && o.cy !== undefined) handle(P(o.cx, o.cy), setInts("cx", "cy"));
    if (fn === "plotEllipse" || fn === "plotEllipsePoints")
      handle(P(2 * o.radiusX, 2 * o.radiusY), (x, y) => {
        state.values.radiusX = Math.max(0, Math.round(x / 2));
        state.values.radiusY = Math.max(0, Math.round(y / 2));
      });
    if (fn === "plotRectanglePoints") handle(P(o.width, o.height), setInts("width", "height"));
    if (fn === "getRoundRectPoints") {
      handle(P(o.left, o.top), setInts("left", "top"));
      handle(P(o.left + o.width, o.top + o.height), (x, y) => {
        state.values.width = Math.round(x) - o.left;
        state.values.height = Math.round(y) - o.top;
      });
    }
    switch (fn) {
      case "plotStraight": case "plotStraightPoints": g("poly", ctrl(["start", "end"])); break;
      case "plotQuad": case "plotQuadPoints": g("poly", ctrl(["start", "control", "end"])); break;
      case "plotCubic": case "plotCubicPoints": g("poly", ctrl(["start", "control1", "control2", "end"])); break;
      case "plotEllipse": case "plotEllipsePoints":
        g("rect", [P(0, 0), P(2 * o.radiusX, 2 * o.radiusY)]);
        g("ellipse", [P(o.radiusX, o.radiusY), P(o.radiusX, o.radiusY)]);
        break;
      case "plotList": case "plotQuads": case "plotCurves":
        g("poly", o.path.map((q) => P(q[0], q[1])));
        break;
      case "getQuadPoints": case "calcQuadPoints": g("poly", o.chain.map((q) => P(q[0], q[1]))); break;
      case "plotRectanglePoints": g("rect", [P(0, 0), P(o.width, o.height)]); break;
      case "getRoundRectPoints": g("rect", [P(o.left, o.top), P(o.left + o.width, o.top + o.height)]); break;
      default: break;
    }
    if (out instanceof Float64Array) {
      const all = pts(out);
      if (fn === "getGearPoints") {
        const ring = 4 * o.teeth + 1;
        f.runs.push({ points: all.slice(0, ring), closed: true });
        if (all.length > ring) f.runs.push({ points: all.slice(ring), closed: true });
      } else {
        const closed = /^get(Poly|Star|Burst|RoundRect)Points$/.test(fn);
        f.runs.push({ points: all, closed });
      }
      const rule = byName[fn].countRule;
      f.text = all.length + " points" + (rule ? ", as " + rule + " gives" : "");
      return f;
    }
    const cps = ["p0", "p1", "p2", "p3"].filter((k) => o[k]).map((k) => o[k]);
    if (fn === "getCom1Quad" || fn === "getCom1Cubic") {
      const xs = cps.map((p) => p.x), ys = cps.map((p) => p.y);
      const a = P(Math.min(...xs), Math.min(...ys)), b = P(Math.max(...xs), Math.max(...ys));
      g("rect", [a, b]);
      g("measure", [a, b]);
      g("poly", cps);
      f.runs.push({ points: cps, closed: false, quiet: true });
      f.text = "length estimate " + out + " (orange: the diagonal of the control points' box)";
    } else if (fn === "getQPoint" || fn === "getCPoint") {
      g("poly", cps);
      // The curve itself, through the same export at 21 positions along the segment.
      const curve = [];
      for (let k = 0; k <= 20; ++k)
        curve.push(bound[fn]({ ...o, position: o.segmentEnd - o.segmentLength + o.segmentLength * k / 20 }));
      g("poly", curve, { cls: "join" });
      f.runs.push({ points: [out], closed: false });
      f.text = "point (" + out.x + ", " + out.y + ")";
    } else if (fn === "calcBurstPoints") {
      const burst = toPoints(bound.getBurstPoints({ cx: 0, cy: 0, spikes: o.spikes, startAngle: 90,
                                                     innerRadius: o.innerRadius, outerRadius: o.outerRadius }));
      f.runs.push({ points: burst, closed: true, quiet: true });
      g("measure", [burst[0], burst[2]]);
      f.text = "length " + out + " (orange: tip to mid-valley, in the burst getBurstPoints draws with the same numbers)";
    } else if (fn === "calcQuadPoints") {
      f.runs.push({ points: o.chain.map((q) => P(q[0], q[1])), closed: false, quiet: true });
      f.text = out + " points: the whole units of the chain's legs";
    } else if (fn === "reorientLast") {
      const at = (d) => { const a = (90 - 45 * d) * Math.PI / 180; return P(100 + 80 * Math.cos(a), 100 - 80 * Math.sin(a)); };
      const compass = [0, 1, 2, 3, 4, 5, 6, 7].map(at);
      f.runs.push({ points: compass, closed: false, quiet: true });
      for (let d = 0; d < 8; ++d) {
        const a = (90 - 45 * d) * Math.PI / 180;
        f.labels.push({ at: P(100 + 98 * Math.cos(a), 100 - 98 * Math.sin(a)), text: String(d) });
      }
      if (o.direction >= 0 && o.direction < 8) g("measure", [at(o.direction), at(out)]);
      f.text = "reorientLast(" + o.direction + ") = " + out + (o.direction >= 0 && o.direction < 8 ? "" : " (every code outside 0 … 7 gives 3)");
    } else if (fn === "getPointsStar") {
      const n = out.length;
      if (n >= 3) {
        const ring = toPoints(bound.getPolyPoints({ cx: 100, cy: 100, corners: n, startAngle: 90, radius: 90 }));
        f.runs.push({ points: Array.from(out, (i) => ring[i]), closed: true });
      }
      f.text = "indices " + Array.from(out).join(" ") + (n >= 3 ? " (a ring of getPolyPoints joined in their order)" : "");
    }
    return f;
  }

  let current = { points: [], hex: "", refused: null };

  function update() {
    const info = byName[state.fn];
    let o, out, refusal = null, error = null;
    try {
      o = currentOptions();
      out = bound[state.fn](o);
    } catch (e) {
      if (e instanceof VorlanqBError) refusal = e.cause;
      else error = e.message;
    }
    const count = out && typeof out === "object" && "length" in out ? out.length / (out instanceof Int32Array ? 1 : 2) : 0;
    if (o) showCode(info, o, refusal ? 0 : count, refusal);
    else $("codes").textContent = "No call: " + error;
    // A capacity left to the counting rule shows the count it became.
    const cap = $("f-capacity");
    if (cap) {
      for (const e of [cap, $("s-capacity")]) e.disabled = state.capacityAuto;
      if (state.capacityAuto && !refusal && !error) cap.value = $("s-capacity").value = String(count);
    }
    const box = $("refusal");
    if (refusal || error) {
      box.className = "on";
      box.textContent = "";
      box.append(el("b", { text: refusal ? "Refused" : "Not a call" }), el("span", { id: "cause", text: refusal || error }));
      current = { points: [], flat: null, refused: refusal || error };
      draw(null);
      $("result").textContent = refusal ? info.name + " returns 0 and writes nothing: " + refusal : error;
    } else {
      box.className = "";
      const f = figure(state.fn, o, out);
      current = { points: f.runs.filter((r) => !r.quiet).flatMap((r) => r.points), flat: out, refused: null, figure: f };
      draw(f);
      $("result").textContent = f.text;
    }
    setFrame(Math.min(frame, Math.max(current.points.length - 1, 0)));
    document.body.dataset.export = state.fn;
    document.body.dataset.points = String(current.points.length);
    document.body.dataset.refused = current.refused ? "1" : "0";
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

  function dotColour(i, n) {
    const t = n > 1 ? i / (n - 1) : 0;
    const hue = (DOT_HUE + t * DOT_SWEEP) % 360;
    return "hsl(" + Math.round(hue) + ",70%," + Math.round(50 + 4 * Math.sin(t * 3.14159)) + "%)";
  }

  function niceStep(span, target) {
    const raw = span / target;
    const p = 10 ** Math.floor(Math.log10(raw));
    for (const m of [1, 2, 5, 10]) if (m * p >= raw) return m * p;
    return 10 * p;
  }

  let view = null; // data to pixel mapping of the last drawing

  function svgEl(tag, attrs) {
    const e = document.createElementNS(SVG_NS, tag);
    for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
    return e;
  }

  function draw(f) {
    const svg = $("plot");
    svg.textContent = "";
    const W = svg.clientWidth || 800, H = svg.clientHeight || 520;
    svg.setAttribute("viewBox", "0 0 " + W + " " + H);
    $("tip").style.display = "none";
    view = null;
    if (!f) return;
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    const add = (p) => {
      if (!Number.isFinite(p.x) || !Number.isFinite(p.y)) return;
      x0 = Math.min(x0, p.x); y0 = Math.min(y0, p.y); x1 = Math.max(x1, p.x); y1 = Math.max(y1, p.y);
    };
    for (const r of f.runs) r.points.forEach(add);
    for (const gd of f.guides) {
      if (gd.kind === "ellipse") {
        const [c, r] = gd.points;
        add({ x: c.x - r.x, y: c.y - r.y }); add({ x: c.x + r.x, y: c.y + r.y });
      } else gd.points.forEach(add);
    }
    for (const l of f.labels) add(l.at);
    if (!(x0 <= x1)) { x0 = 0; y0 = 0; x1 = 1; y1 = 1; }
    if (x1 - x0 < 1e-9) { x0 -= 1; x1 += 1; }
    if (y1 - y0 < 1e-9) { y0 -= 1; y1 += 1; }
    const padL = 46, padR = 18, padT = 16, padB = 30;
    let s = Math.min((W - padL - padR) / (x1 - x0), (H - padT - padB) / (y1 - y0)) * 0.92;
    const cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    let ox = padL + (W - padL - padR) / 2 - cx * s, oy = padT + (H - padT - padB) / 2 - cy * s;
    // While a handle is dragged the scale stays put, so the square stays under the pointer.
    if (drag) ({ s, ox, oy } = drag.view);
    const X = (x) => ox + x * s, Y = (y) => oy + y * s;
    view = { X, Y, s, ox, oy };
    // Grid and axes in data units; labels are the real coordinates.
    const vx0 = (padL - ox) / s, vx1 = (W - padR - ox) / s, vy0 = (padT - oy) / s, vy1 = (H - padB - oy) / s;
    const step = niceStep(Math.max(vx1 - vx0, vy1 - vy0), 10);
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
    const list = (pts) => pts.filter((p) => Number.isFinite(p.x) && Number.isFinite(p.y)).map((p) => X(p.x).toFixed(2) + "," + Y(p.y).toFixed(2)).join(" ");
    for (const gd of f.guides) {
      if (gd.kind === "poly") svg.append(svgEl("polyline", { class: gd.cls || "guide", points: list(gd.points) }));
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
    const total = f.runs.filter((r) => !r.quiet).reduce((a, r) => a + r.points.length, 0);
    const rad = total > 150 ? 2.6 : total > 60 ? 3.4 : 4.6;
    let index = 0;
    // Context points (a compass, control points) are dots alone unless they close a shape.
    for (const r of f.runs) {
      if (r.points.length >= 2 && (r.closed || !r.quiet))
        svg.append(svgEl(r.closed ? "polygon" : "polyline", { class: r.closed ? "shape" : "join", points: list(r.points) }));
    }
    for (const r of f.runs) {
      if (r.quiet) {
        for (const p of r.points) if (Number.isFinite(p.x) && Number.isFinite(p.y)) svg.append(svgEl("circle", { class: "pt", cx: X(p.x), cy: Y(p.y), r: rad * 0.8, fill: "#aab2c4" }));
        continue;
      }
      const first = r.points[0];
      if (first && Number.isFinite(first.x) && Number.isFinite(first.y))
        svg.append(svgEl("circle", { class: "start", cx: X(first.x), cy: Y(first.y), r: rad * 2.2 }));
      // Last first, so that where a ring closes on its first point that dot is on top.
      for (let i = r.points.length - 1; i >= 0; --i) {
        const p = r.points[i];
        if (!Number.isFinite(p.x) || !Number.isFinite(p.y)) continue;
        svg.append(svgEl("circle", { class: "pt", cx: X(p.x), cy: Y(p.y), r: rad, fill: dotColour(index + i, total), "data-i": index + i }));
      }
      index += r.points.length;
    }
    for (const gd of f.guides)
      if (gd.kind === "measure") svg.append(svgEl("line", { class: "measure", x1: X(gd.points[0].x), y1: Y(gd.points[0].y), x2: X(gd.points[1].x), y2: Y(gd.points[1].y) }));
    for (const l of f.labels) {
      const t = svgEl("text", { class: "label", x: X(l.at.x), y: Y(l.at.y) });
      t.textContent = l.text;
      svg.append(t);
    }
    for (const h of f.handles) {
      if (!Number.isFinite(h.at.x) || !Number.isFinite(h.at.y)) continue;
      svg.append(svgEl("rect", { class: "handle", x: X(h.at.x) - 4.5, y: Y(h.at.y) - 4.5, width: 9, height: 9 }));
    }
    svg.append(svgEl("circle", { id: "marker", class: "marker", r: rad * 2.6, cx: -100, cy: -100 }));
    svg.append(svgEl("circle", { id: "hover", class: "hover", r: rad * 1.9, cx: -100, cy: -100 }));
    placeMarker();
  }

  // ---- Dragging ---------------------------------------------------------------------

  let drag = null; // { handle, view } while a square is held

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
    let best = null, bd = 9 * 9;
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
    // The handle objects are made anew by each call; keep holding the same one.
    const again = current.figure && current.figure.handles[drag.index];
    if (again) drag.handle = again;
  }

  function endDrag() {
    drag = null;
    document.body.dataset.dragging = "0";
    update();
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

  // ---- Hover ------------------------------------------------------------------------

  function hover(ev) {
    const tip = $("tip");
    const svg = $("plot");
    if (!view || !current.points.length) { tip.style.display = "none"; return; }
    const r = svg.getBoundingClientRect();
    const mx = (ev.clientX - r.left) * (svg.viewBox.baseVal.width / r.width);
    const my = (ev.clientY - r.top) * (svg.viewBox.baseVal.height / r.height);
    let best = -1, bd = 14 * 14;
    current.points.forEach((p, i) => {
      const d = (view.X(p.x) - mx) ** 2 + (view.Y(p.y) - my) ** 2;
      if (d <= bd) { bd = d; best = i; }
    });
    const ring = $("hover");
    if (best < 0) { tip.style.display = "none"; if (ring) ring.setAttribute("cx", -100); return; }
    const p = current.points[best];
    tip.textContent = "#" + best + "  (" + p.x + ", " + p.y + ")";
    tip.style.display = "block";
    const fig = $("figure").getBoundingClientRect();
    tip.style.left = Math.min(ev.clientX - fig.left + 12, fig.width - tip.offsetWidth - 4) + "px";
    tip.style.top = (ev.clientY - fig.top - 30) + "px";
    if (ring) { ring.setAttribute("cx", view.X(p.x)); ring.setAttribute("cy", view.Y(p.y)); }
    document.body.dataset.hover = String(best);
  }

  // ---- Animation --------------------------------------------------------------------

  let frame = 0, timer = null;

  function placeMarker() {
    const m = $("marker");
    const p = current.points[frame];
    if (!m || !view || !p || !Number.isFinite(p.x) || !Number.isFinite(p.y)) { if (m) m.setAttribute("cx", -100); return; }
    m.setAttribute("cx", view.X(p.x));
    m.setAttribute("cy", view.Y(p.y));
  }

  function setFrame(i) {
    frame = i;
    const n = current.points.length;
    const slider = $("frame");
    slider.max = String(Math.max(n - 1, 0));
    slider.value = String(i);
    const p = current.points[i];
    $("frameText").textContent = n ? "point " + i + " of " + n + (p ? "  (" + p.x + ", " + p.y + ")" : "") : "no points";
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
    if (timer) { stop(); return; }
    const fps = Math.min(60, Math.max(1, Number($("fps").value) || 8));
    $("playButton").textContent = "Pause";
    timer = setInterval(() => {
      const n = current.points.length;
      if (n < 2) { stop(); return; }
      setFrame((frame + 1) % n);
    }, 1000 / fps);
  }

  // ---- Start ------------------------------------------------------------------------

  const select = $("export");
  const families = [];
  for (const f of FUNCTIONS) if (!families.includes(f.family)) families.push(f.family);
  for (const fam of families) {
    const group = el("optgroup", { label: fam });
    for (const f of FUNCTIONS.filter((x) => x.family === fam)) group.append(el("option", { value: f.name, text: f.name }));
    select.append(group);
  }
  function choose(fn) {
    stop();
    reset(fn);
    select.value = fn;
    buildForm();
    frame = 0;
    update();
    if (location.hash.slice(1) !== fn) history.replaceState(null, "", "#" + fn);
  }
  select.addEventListener("change", () => choose(select.value));
  $("playButton").addEventListener("click", play);
  $("frame").addEventListener("input", () => { stop(); setFrame(Number($("frame").value)); });
  $("fps").addEventListener("change", () => { if (timer) { stop(); play(); } });
  $("plot").addEventListener("pointermove", (ev) => (drag ? moveDrag(ev) : hover(ev)));
  $("plot").addEventListener("pointerdown", (ev) => { if (!startDrag(ev)) hover(ev); });
  $("plot").addEventListener("pointerup", () => { if (drag) endDrag(); });
  $("plot").addEventListener("pointercancel", () => { if (drag) endDrag(); });
  $("plot").addEventListener("pointerleave", () => { $("tip").style.display = "none"; });
  window.addEventListener("resize", () => update());
  $("version").textContent = VERSION;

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
    },
    points: () => (current.flat instanceof Float64Array ? Array.from(current.flat) : null),
    options: () => currentOptions(),
    refused: () => current.refused,
  };

  choose(byName[location.hash.slice(1)] ? location.hash.slice(1) : "plotStraight");
  document.body.dataset.status = "ready";
}
