// The game in a real browser: Debian's Chromium, driven by puppeteer-core, with touch
// emulation at two phones' sizes and a tablet's. For each: load to the main menu, let the
// test player (the game's own) ask for its taps and give them as touches (its back key
// as the browser's back), play a one-wind match to the summary, then reload and find the
// first-launch panel gone and the records as the match left them, and start once more
// offline from the service worker's cache. At the phone's size the test player also opens
// the tutorial's first lesson from the menu and steps it through by taps. The pages are
// served as by any static host, without cross-origin isolation (a phone on a plain
// http:// address gets none), which the game does without: it has no threads.
// The sound's mixing calls are timed on each page (the script processor's events): the
// longest gaps between them, against the time a buffer plays, are printed with the match.
//   node tests/web/play.mjs SITE_DIR OUT_DIR [--bench] [--only phone|phone540|tablet]
// --bench measures instead: the download size, the time to the main menu, the frame times
// of a whole match and the frame time at the table at the phone's size, as one JSON line.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [site, out] = process.argv.slice(2, 4);
const bench = process.argv.includes('--bench');
const onlyAt = process.argv.indexOf('--only');
const only = onlyAt > 0 ? process.argv[onlyAt + 1] : '';
if (!site || !out) {
  console.error('usage: node play.mjs SITE_DIR OUT_DIR [--bench] [--only phone|tablet]');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

// The commonest phone (pixel ratio 3) plays the match, the lesson and the pictures; a
// larger phone at ratio 2 plays to the first round's end; the tablet plays the match.
const devices = [
  { name: 'phone', width: 390, height: 844, deviceScaleFactor: 3 },
  { name: 'phone540', width: 540, height: 960, deviceScaleFactor: 2, oneRound: true },
  { name: 'tablet', width: 1024, height: 768, deviceScaleFactor: 1 },
].filter((d) => !only || d.name === only);
// Pictures kept for the README: the menu, the middle of a round, the summary.
const pictures = ['menu', 'round', 'summary'];
const matchTimeoutMs = 15 * 60 * 1000;

// --- A server for the site, as any static host: no cross-origin isolation headers ------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.data': 'application/octet-stream' };
function serve(folder) {
  const dir = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function fail(message) {
  console.error(`web test: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

// The page's console as a queue the test reads line by line.
class Console {
  constructor(page, logFile) {
    this.lines = [];
    this.waiters = [];
    this.log = fs.createWriteStream(logFile);
    page.on('console', (m) => this.push(m.text()));
    page.on('pageerror', (e) => this.push(`pageerror: ${e.message}`));
  }
  push(line) {
    if (!this.log.writableEnded) this.log.write(line + '\n');
    this.lines.push(line);
    for (const w of this.waiters.splice(0)) w();
  }
  // The next line (in order), waiting up to `ms`.
  async next(ms) {
    const end = Date.now() + ms;
    while (this.lines.length === 0) {
      const left = end - Date.now();
      if (left <= 0) return null;
      await new Promise((r) => { this.waiters.push(r); setTimeout(r, Math.min(left, 1000)); });
    }
    return this.lines.shift();
  }
  async until(re, ms) {
    const seen = [];
    for (;;) {
      const line = await this.next(ms);
      if (line === null) fail(`waited ${ms} ms for ${re}; last lines:\n${seen.slice(-20).join('\n')}`);
      seen.push(line);
      if (line.startsWith('pageerror:') || line.startsWith('The game stopped')) fail(line);
      const m = line.match(re);
      if (m) return { m, seen };
    }
  }
  close() { this.log.end(); }
}

async function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // WebGL2 in software (SwiftShader): the same pictures on every machine.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'],
  });
}

async function openPage(context, device, logFile) {
  const page = await context.newPage();
  await page.emulate({
    viewport: { width: device.width, height: device.height, isMobile: true, hasTouch: true,
      deviceScaleFactor: device.deviceScaleFactor },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  });
  // Each mixing call of the sound, timed: SDL fills the script processor's buffer in its
  // audioprocess event.
  await page.evaluateOnNewDocument(() => {
    const calls = { at: [], frames: 0, rate: 0 };
    window.riichiAudioCalls = calls;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || !Context.prototype.createScriptProcessor) return;
    const make = Context.prototype.createScriptProcessor;
    Context.prototype.createScriptProcessor = function (...args) {
      const node = make.apply(this, args);
      calls.frames = node.bufferSize;
      calls.rate = this.sampleRate;
      node.addEventListener('audioprocess', () => calls.at.push(performance.now()));
      return node;
    };
  });
  return { page, console: new Console(page, logFile) };
}

// The gaps between the sound's mixing calls on `page`: their count, the buffer's length,
// the median, 99th percentile and longest gap, and how many were longer than two
// buffers (the processor holds one more, so such a gap runs it dry).
async function audioGaps(page) {
  const { at, frames, rate } = await page.evaluate(() => window.riichiAudioCalls);
  if (at.length < 2 || !rate) return 'sound: no mixing calls';
  const gaps = at.slice(1).map((t, i) => t - at[i]).sort((a, b) => a - b);
  const buffer = (frames / rate) * 1000;
  const pick = (q) => gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * q))].toFixed(1);
  const dry = gaps.filter((g) => g > 2 * buffer).length;
  const dryMs = gaps.reduce((sum, g) => sum + Math.max(0, g - 2 * buffer), 0);
  return `sound: ${at.length} mixing calls of ${frames} frames (${buffer.toFixed(1)} ms at ` +
    `${rate} Hz), gaps median ${pick(0.5)} / p99 ${pick(0.99)} / longest ` +
    `${gaps[gaps.length - 1].toFixed(1)} ms, ${dry} longer than two buffers (dry for ` +
    `${(dryMs / 1000).toFixed(1)} s of ${((at[at.length - 1] - at[0]) / 1000).toFixed(0)} s)`;
}

const query = (args) => '?' + args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');

// Waits until the page has written its data folder to IndexedDB (it saves after each
// change, a moment later).
async function settle(page) {
  await page.evaluate(() => new Promise((resolve) => {
    if (!window.Module || !Module.riichiSave) { resolve(); return; }
    Module.riichiSave();
    setTimeout(resolve, 500);
  }));
}

// --- The test player on a page -------------------------------------------------------
// Opens the game with the test player (`args` after --autoplay --taps) and gives it the
// taps and keys it asks for until the milestone `end`. Pictures of `pictures` go to
// `dir` (none when it is empty). Answers the milestones, the lines seen, the taps and the
// time to the main menu. Unless `playOn`, the test player then ends the game there.
async function drive(page, log, device, url, args, end, dir, playOn = false) {
  const started = Date.now();
  await page.goto(url + query(['--autoplay', '--taps', '--seed', '7', ...args]));
  const played = { milestones: [], seen: [], taps: 0, menuMs: 0, started };
  for (;;) {
    const { m, seen } = await log.until(/^(milestone: (\w+)|autoplay: tap (\d+) (\d+)|autoplay: key (\w+)|riichi: the game ended \((\d+)\)|autoplay: nothing to do.*)/, matchTimeoutMs);
    played.seen.push(...seen);
    if (m[2]) {
      played.milestones.push(m[2]);
      if (m[2] === 'menu') played.menuMs = Date.now() - started;
      if (dir && pictures.includes(m[2])) {
        // A blank or one-colour canvas packs into a few kilobytes; a drawn scene does not.
        const file = path.join(dir, `${m[2]}.png`);
        await page.screenshot({ path: file });
        const bytes = fs.statSync(file).size;
        if (bytes < 40000) fail(`${device.name}: the ${m[2]} picture looks blank (${bytes} bytes)`);
      }
      if (m[2] === end) break;
    } else if (m[3]) {
      // Pixels of the canvas are device pixels; a touch is in CSS pixels.
      await page.touchscreen.tap(Number(m[3]) / device.deviceScaleFactor,
        Number(m[4]) / device.deviceScaleFactor);
      ++played.taps;
    } else if (m[5]) {
      if (m[5] !== 'escape') fail(`the test player asked for the key ${m[5]}`);
      await page.goBack();  // the back gesture: the page hands it to the game
    } else {
      fail(`${device.name}: the game ended before ${end}: ${m[0]}`);
    }
  }
  // The game stops there, after the texts of its last screen.
  if (!playOn) played.seen.push(...(await log.until(/^riichi: the game ended \(0\)/, 60000)).seen);
  return played;
}

// A one-wind match to its summary; with the game's own line of the match's frame times.
async function playMatch(page, log, device, url, dir) {
  const played = await drive(page, log, device, url, [], 'summary', dir);
  played.frames = played.seen.find((l) => l.startsWith('match frames ')) ||
    fail(`${device.name}: no frame times after the match`);
  return played;
}

// To the first round's end only, with its milestones on the way.
async function playRound(browser, url, device) {
  const dir = path.join(out, device.name);
  fs.mkdirSync(dir, { recursive: true });
  const context = await browser.createBrowserContext();
  const { page, console: log } = await openPage(context, device, path.join(dir, 'round.log'));
  const { milestones, taps, started } = await drive(page, log, device, url, [], 'end_round', '', true);
  for (const name of ['menu', 'round', 'end_round'])
    if (!milestones.includes(name)) fail(`${device.name}: no ${name} milestone (saw ${milestones.join(', ')})`);
  const sound = await audioGaps(page);
  log.close();
  await context.close();
  console.log(`web test: ${device.name} ${device.width}x${device.height}: a round played with ` +
    `${taps} taps in ${((Date.now() - started) / 1000).toFixed(0)} s; ${sound}`);
}

async function playAt(browser, url, device) {
  if (device.oneRound) return playRound(browser, url, device);
  const dir = path.join(out, device.name);
  fs.mkdirSync(dir, { recursive: true });
  const context = await browser.createBrowserContext();  // its own storage: a first visit
  const { page, console: log } = await openPage(context, device, path.join(dir, 'match.log'));
  const { milestones, taps, menuMs, started, frames } = await playMatch(page, log, device, url, dir);
  const sound = await audioGaps(page);
  // The page as a phone on a plain http:// address gets it: no cross-origin isolation,
  // so no shared memory for threads; the game must not need them.
  if (await page.evaluate(() => self.crossOriginIsolated || typeof SharedArrayBuffer !== 'undefined'))
    fail(`${device.name}: the page was cross-origin isolated; it should play without`);
  for (const name of ['menu', 'round', 'pause', 'call', 'end_round', 'summary'])
    if (!milestones.includes(name)) fail(`${device.name}: no ${name} milestone (saw ${milestones.join(', ')})`);
  await settle(page);
  log.close();

  // A reload: the records as the match left them, read back from the browser's storage.
  const again = await openPage(context, device, path.join(dir, 'reload.log'));
  await page.close();
  await again.page.goto(url + query(['--settings-roundtrip', '/tmp/roundtrip.dat']));
  const { m: records } = await again.console.until(/^records:((?: -?\d+)*)$/, 60000);
  const values = records[1].trim().split(/\s+/).map(Number);
  if (!values.some((v) => v !== 0)) fail(`${device.name}: no records kept after the reload: ${records[0]}`);
  // And a start without a network (the service worker's copy) shows no first-launch
  // panel: the settings were kept.
  await again.page.setOfflineMode(true);
  await again.page.goto(url + query(['--screenshot', '/tmp/restart.png', '--frames', '5']));
  const { seen } = await again.console.until(/^riichi: the game ended/, 60000);
  if (seen.some((l) => l.includes('You sit at the bottom of the table')))
    fail(`${device.name}: the first-launch panel came back after a reload`);
  if (!seen.some((l) => /^ui: /.test(l))) fail(`${device.name}: the restart showed no texts`);
  again.console.close();
  await context.close();
  console.log(`web test: ${device.name} ${device.width}x${device.height}: match played with ` +
    `${taps} taps in ${((Date.now() - started) / 1000).toFixed(0)} s, main menu after ` +
    `${menuMs} ms, ${records[0]} kept across a reload, restarted offline; ${frames}; ${sound}`);
}

// The tutorial's first lesson from the main menu, every step by taps, to its end.
async function playTutorial(browser, url, device) {
  const dir = path.join(out, `${device.name}-tutorial`);
  fs.mkdirSync(dir, { recursive: true });
  const context = await browser.createBrowserContext();
  const { page, console: log } = await openPage(context, device, path.join(dir, 'tutorial.log'));
  const { milestones, seen, taps } =
    await drive(page, log, device, url, ['--tutorial'], 'tutorial_end', '');
  for (const name of ['menu', 'tutorial_select', 'tutorial_tap', 'tutorial_end'])
    if (!milestones.includes(name)) fail(`tutorial: no ${name} milestone (saw ${milestones.join(', ')})`);
  for (const text of [/^ui: TUTORIAL$/, /^ui: 1  THE BASICS$/, /^Not this one either\./,
    /^Nice win\. This is the end of the first tutorial\./, /^ui: NEXT LESSON$/, /^ui: YOU WIN$/])
    if (!seen.some((l) => text.test(l))) fail(`tutorial: never showed ${text}`);
  // A page is closed by the browser: the menu offers no QUIT.
  if (seen.some((l) => /^ui: QUIT$/.test(l))) fail('tutorial: the main menu offers QUIT on the web');
  log.close();
  await context.close();
  console.log(`web test: ${device.name}: the first lesson stepped through with ${taps} taps`);
}

// --- Figures ------------------------------------------------------------------------
function gzippedSize(dir) {
  let total = 0;
  // The game's own files are named by their contents (riichi.<hash>.js and so on).
  const game = fs.readdirSync(dir).filter((f) => /^riichi\.[0-9a-f]+\.(js|wasm|data)$/.test(f));
  for (const f of ['index.html', 'page.js', ...game])
    total += zlib.gzipSync(fs.readFileSync(path.join(dir, f)), { level: 9 }).length;
  return total;
}

async function measure(browser, url) {
  const device = devices[0];
  const context = await browser.createBrowserContext();
  const menu = [];
  for (let i = 0; i < 3; ++i) {  // the first visit, then two reloads
    const { page, console: log } = await openPage(context, device, path.join(out, `bench-${i}.log`));
    const t0 = Date.now();
    await page.goto(url + query(['--verbose']));
    await log.until(/first frame after/, 60000);
    menu.push(Date.now() - t0);
    log.close();
    await page.close();
  }
  // A whole one-wind match by taps: its longest frame, as the game measures it.
  const played = await openPage(context, device, path.join(out, 'bench-match.log'));
  const { frames: matchFrames } = await playMatch(played.page, played.console, device, url, '');
  played.console.close();
  await played.page.close();
  // Frame time at the table (four computer seats playing), as the game measures it, and
  // the interval between the browser's animation frames.
  const { page, console: log } = await openPage(context, device, path.join(out, 'bench-frames.log'));
  await page.goto(url + query(['--table-view', '--bench-frames', '600', '--verbose']));
  await log.until(/first frame after/, 60000);
  const raf = await page.evaluate(() => new Promise((resolve) => {
    const t = [];
    function step(now) {
      t.push(now);
      if (t.length < 301) requestAnimationFrame(step);
      else resolve(t.slice(1).map((v, i) => v - t[i]).sort((a, b) => a - b));
    }
    requestAnimationFrame(step);
  }));
  const { m } = await log.until(/^frames (\d+): median ([\d.]+) ms, p95 ([\d.]+) ms/, 300000);
  log.close();
  await context.close();
  return {
    gzipped_bytes: gzippedSize(site), menu_ms: menu,
    frame_median_ms: Number(m[2]), frame_p95_ms: Number(m[3]),
    raf_median_ms: Number(raf[Math.floor(raf.length / 2)].toFixed(2)),
    raf_p95_ms: Number(raf[Math.floor(raf.length * 0.95)].toFixed(2)),
    match: matchFrames, load: os.loadavg()[0].toFixed(1), cpus: os.cpus().length,
  };
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();
try {
  if (bench) {
    console.log(JSON.stringify(await measure(browser, url)));
  } else {
    // Both sizes and the lesson at once: each page has its own storage.
    await Promise.all([...devices.map((device) => playAt(browser, url, device)),
      playTutorial(browser, url, devices[0])]);
    console.log('web test: ok');
  }
} catch (e) {
  if (!process.exitCode) console.error(e);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
