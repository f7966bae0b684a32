// Draws a run's or a soak's report page from the JSON in #glamzy-data; no network, no library.
(function () {
  'use strict';
  const data = JSON.parse(document.getElementById('glamzy-data').textContent);
  const page = document.getElementById('page');
  const SVG = 'http://www.w3.org/2000/svg';

  function el(tag, attrs, ...children) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
    for (const c of children) e.append(c instanceof Node ? c : String(c));
    return e;
  }
  function svgEl(tag, attrs) {
    const e = document.createElementNS(SVG, tag);
    for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
    return e;
  }
  function fixed(v, digits) { return Number(v).toFixed(digits); }
  function mb(kb) { return fixed(kb / 1024, 1) + ' MB'; }
  function table(headers, rows, rowClass) {
    const t = el('table');
    t.append(el('tr', {}, ...headers.map(h => el('th', {}, h))));
    rows.forEach((r, i) => {
      const tr = el('tr', rowClass ? { class: rowClass(i) } : {});
      r.forEach(c => tr.append(c instanceof Node ? c : el('td', {}, c)));
      t.append(tr);
    });
    // On a narrow screen a wide table scrolls inside its own box; the page never scrolls sideways.
    return el('div', { class: 'wide' }, t);
  }
  function link(href, text) { return el('a', { href: href }, text || href); }

  // A line chart of `points` (one value per x step) with horizontal reference lines and marked
  // points: {title, points, xName, yName, xScale, lines: [{value, cls, label}], marks: [{x, y}]};
  // the x axis is marked at its ends and middle with the point's number times xScale.
  function chart(c) {
    const w = 460, h = 196, left = 48, right = 10, top = 38, bottom = 28;
    const svg = svgEl('svg', { width: w, height: h, viewBox: `0 0 ${w} ${h}`, class: 'chart-svg' });
    const ys = c.points.concat(c.lines.map(l => l.value), c.marks.map(m => m.y));
    const yMax = Math.max(1e-9, ...ys) * 1.08;
    const n = Math.max(1, c.points.length - 1);
    const x = i => left + (w - left - right) * i / n;
    const y = v => top + (h - top - bottom) * (1 - v / yMax);
    const title = svgEl('text', { x: left, y: 14, class: 'title' });
    title.textContent = c.title;
    svg.append(title);
    svg.append(svgEl('line', { x1: left, y1: y(0), x2: w - right, y2: y(0), class: 'axis' }));
    svg.append(svgEl('line', { x1: left, y1: top, x2: left, y2: y(0), class: 'axis' }));
    for (const v of [0, yMax / 2, yMax / 1.08]) {
      const t = svgEl('text', { x: left - 4, y: y(v) + 3, 'text-anchor': 'end' });
      t.textContent = fixed(v, v < 10 ? 1 : 0);
      svg.append(t);
    }
    for (const i of [0, n / 2, n]) {
      const t = svgEl('text', { x: x(i), y: y(0) + 12, 'text-anchor': i === 0 ? 'start' : i === n ? 'end' : 'middle' });
      t.textContent = String(Math.round(i * (c.xScale || 1)));
      svg.append(t);
    }
    const xName = svgEl('text', { x: (left + w - right) / 2, y: h - 3, 'text-anchor': 'middle', class: 'axis-name' });
    xName.textContent = c.xName;
    svg.append(xName);
    const yName = svgEl('text', { x: 4, y: top - 6, class: 'axis-name' });
    yName.textContent = c.yName;
    svg.append(yName);
    const points = c.points.length === 1 ? [c.points[0], c.points[0]] : c.points;
    const m = Math.max(1, points.length - 1);
    const line = points.map((v, i) => `${left + (w - left - right) * i / m},${y(v)}`).join(' ');
    svg.append(svgEl('polyline', { points: line, class: 'series' }));
    let legendX = left;
    for (const l of c.lines) {
      svg.append(svgEl('line', { x1: left, y1: y(l.value), x2: w - right, y2: y(l.value), class: l.cls }));
      const t = svgEl('text', { x: legendX, y: 29, class: l.cls + '-label' });
      t.textContent = `${l.label} ${fixed(l.value, 2)}`;
      svg.append(t);
      legendX += 90;
    }
    for (const mk of c.marks) {
      const dot = svgEl('circle', { cx: x(mk.x), cy: y(mk.y), r: 3.5, class: 'slow' });
      const tip = svgEl('title');
      tip.textContent = mk.label;
      dot.append(tip);
      svg.append(dot);
    }
    return el('div', { class: 'chart' }, svg);
  }

  function frameCharts(scenes) {
    const box = el('div', { class: 'charts' });
    for (const s of scenes) {
      if (s.name === 'all' && scenes.length === 2) continue; // one scene: "all" says the same
      box.append(chart({
        title: `${s.name}: ${s.frames} frames`,
        points: s.points,
        xName: s.framesPerPoint > 1 ? `frame (each point the slowest of ${s.framesPerPoint})` : 'frame',
        yName: 'frame time (ms)',
        xScale: s.framesPerPoint,
        lines: [{ value: s.p50, cls: 'p50', label: 'p50' }, { value: s.p99, cls: 'p99', label: 'p99' },
                { value: s.max, cls: 'max', label: 'max' }],
        marks: s.slowest.map(f => ({
          x: Math.floor(f.index / s.framesPerPoint), y: f.ms,
          label: `frame ${f.frame}: ${fixed(f.ms, 2)} ms` })),
      }));
    }
    return box;
  }

  // The run's slowest frame: its number, time, scene (the one whose own list has it) and the shot
  // taken nearest to it, or null when no frame was timed.
  function slowestFrame(d) {
    const all = d.frames.length ? d.frames[d.frames.length - 1] : null;
    if (!all || !all.slowest.length) return null;
    const f = all.slowest[0];
    const own = d.frames.find(s => s.name !== 'all' && s.slowest.some(g => g.frame === f.frame));
    let shot = null;
    for (const o of d.outputs)
      if (o.shot && (!shot || Math.abs(o.time - f.time) < Math.abs(shot.time - f.time))) shot = o;
    return { frame: f.frame, ms: f.ms, time: f.time, scene: own ? own.name : '', shot: shot };
  }

  // Scenes are what the director ran (they arrived); every other screen is a popup or a layer.
  function screensPart(d) {
    const arrived = new Set(d.arrivals.map(a => a.scene));
    const scenes = d.end.screens.filter(s => arrived.has(s));
    const others = d.end.screens.filter(s => !arrived.has(s));
    return `Scenes reached (${scenes.length}): ${scenes.join(', ') || 'none'}. ` +
           `Popups and layers shown (${others.length}): ${others.join(', ') || 'none'}.`;
  }

  function slowestPart(d) {
    if (d.framesDrawn === false) return ['Frames were not drawn (only the shots were), so no frame was timed.'];
    const s = slowestFrame(d);
    if (!s) return [];
    const parts = [`Slowest frame: ${s.frame} at ${fixed(s.time, 2)} s, ${fixed(s.ms, 2)} ms` +
                   (s.scene ? ', ' + s.scene : '')];
    if (s.shot) parts.push('; nearest shot ', link(s.shot.file), ` (at ${fixed(s.shot.time, 2)} s)`);
    parts.push('.');
    return parts;
  }

  function renderRun(d) {
    document.title = `Glamzy run: ${d.title}`;
    page.append(el('h1', {}, `Glamzy run: ${d.title}`));
    const e = d.end;
    page.append(el('p', { class: 'end' + (e.status === 0 ? '' : ' failed'), id: 'end-line' },
      `Status ${e.status}${e.why ? ' (' + e.why + ')' : ''} after ${fixed(e.time, 1)} s of game time, ` +
      `${e.frames} frames. ${screensPart(d)} ` +
      `Live objects at the end: ${e.liveObjects}. Peak memory: ${mb(e.peakResidentKb)} resident. ` +
      (e.renderer ? `Drawn by SDL's ${e.renderer} renderer. ` : ''),
      ...slowestPart(d)));

    const files = el('p', {}, 'Files: ');
    const fileLinks = [];
    if (d.gameLog) fileLinks.push(link(d.gameLog, 'game log'));
    if (d.trace) fileLinks.push(link(d.trace, 'trace'));
    for (const o of d.outputs) if (!o.shot) fileLinks.push(link(o.file));
    fileLinks.forEach((l, i) => { if (i) files.append(', '); files.append(l); });
    if (!d.trace) files.append(' (no trace: run with --trace FILE for the tables below)');
    page.append(el('h2', {}, 'Dumps and files'), files);

    page.append(el('h2', {}, 'Shots'));
    const shots = el('div', { class: 'shots' });
    // One entry per file, at its last take: what the folder holds.
    for (const o of d.outputs) {
      if (!o.shot) continue;
      shots.append(el('figure', {},
        el('a', { href: o.file }, el('img', { src: o.file, alt: o.file, loading: 'eager' })),
        el('figcaption', {}, el('b', {}, o.file), `${o.where} · ${fixed(o.time, 2)} s · ${o.scene}`)));
    }
    if (!shots.children.length) shots.append(el('p', { class: 'note' }, 'No shots in this run.'));
    page.append(shots);

    if (d.photos.length) {
      page.append(el('h2', {}, 'Photos in the gallery'));
      const photos = el('div', { class: 'shots' });
      for (const p of d.photos)
        photos.append(el('figure', {}, el('a', { href: p.file }, el('img', { src: p.file, alt: p.file })),
                         el('figcaption', {}, `${fixed(p.time, 2)} s · ${p.file}`)));
      page.append(photos);
      if (d.photoCount > d.photos.length)
        page.append(el('p', { class: 'note' }, `${d.photoCount - d.photos.length} later photos are in the gallery too.`));
    }

    page.append(el('h2', {}, 'Frame times by scene (ms; red dots: the slowest frames)'));
    page.append(d.framesDrawn === false
      ? el('p', { class: 'note', id: 'not-drawn' }, 'Frames were not drawn in this run (--render shots): only the shots were, so there are no frame times to chart.')
      : d.frames.length ? frameCharts(d.frames) : el('p', { class: 'note' }, 'No frames.'));

    page.append(el('h2', {}, 'Scenes as they settled in'));
    page.append(table(['time (s)', 'scene', 'frame', 'live objects', 'resident'],
      d.arrivals.map(a => [fixed(a.t, 2), a.scene, a.frame, a.liveObjects, mb(a.residentKb)])));

    const calls = d.calls || [];
    const analytics = calls.filter(c => /^GA/.test(c.method));
    const others = calls.filter(c => !/^GA/.test(c.method));
    const row = c => [fixed(c.t, 2), c.kind, (c.class || '').split('/').pop(), c.method,
                      el('td', { class: 'args' }, JSON.stringify(c.args || []) +
                         ('result' in c ? ' → ' + JSON.stringify(c.result) : ''))];
    page.append(el('h2', {}, 'Analytics events'));
    page.append(analytics.length ? table(['time (s)', 'kind', 'class', 'method', 'arguments'], analytics.map(row))
                                 : el('p', { class: 'note' }, 'None recorded.'));
    page.append(el('h2', {}, 'Host calls (store links, share, rating, photos, ads)'));
    page.append(others.length ? table(['time (s)', 'kind', 'class', 'method', 'arguments'], others.map(row))
                              : el('p', { class: 'note' }, 'None recorded.'));
    if (d.callsLeftOut)
      page.append(el('p', { class: 'note' }, `${d.callsLeftOut} later calls are left out; the trace has them all.`));
  }

  function renderSoak(d) {
    document.title = 'Glamzy soak';
    page.append(el('h1', {}, 'Glamzy soak'));
    page.append(el('p', { class: 'end' + (d.failed ? ' failed' : ''), id: 'end-line' },
      d.failed ? `FAILED: ${d.failed} (kept in ${d.kept})` : 'Clean: every run ended as it should.'));
    page.append(el('h2', {}, 'Runs'));
    page.append(table(['build', 'seed', 'events', 'seconds', 'screens reached', 'peak memory', 'result'],
      d.runs.map(r => [r.build, r.seed, r.events, fixed(r.seconds, 1),
                       el('td', {}, (r.end.screens || []).length + ': ' + (r.end.screens || []).join(', ')),
                       r.end.peakResidentKb ? mb(r.end.peakResidentKb) : '', r.result]),
      i => d.runs[i].result === 'ok' ? '' : 'failed-row'));
    page.append(el('h2', {}, 'Memory over the makeovers'));
    const visits = d.makeovers || [];
    if (visits.length) {
      page.append(el('div', { class: 'charts' }, chart({
        title: `Resident memory at the selection, ${visits.length - 1} makeovers`,
        points: visits.map(v => v.residentKb / 1024),
        xName: 'makeovers', yName: 'MB',
        lines: [{ value: Math.max(...visits.map(v => v.peakResidentKb)) / 1024, cls: 'max', label: 'peak' }],
        marks: [],
      })));
      page.append(table(['after makeover', 'live objects', 'resident'],
        visits.map((v, i) => [i, v.liveObjects, mb(v.residentKb)])));
    } else {
      page.append(el('p', { class: 'note' }, 'No makeovers were played.'));
    }
  }

  (data.kind === 'soak' ? renderSoak : renderRun)(data);
  document.body.setAttribute('data-rendered', 'yes');
})();
