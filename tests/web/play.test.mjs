// Plays the browser build in chromium on a phone-sized touch page: watches the loading screen, taps
// through the intro and the menu, plays the arcade round by touch until the score rises, reloads
// with the network off and finds the game and its best score kept, then shares the picture. The
// release page is checked for what a player installs (manifest, icons, the offline worker and its
// updates) and for having none of the test's hooks. Any console error fails it. Screenshots go to
// build/web-test/.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
// The test's build of the page, with the hooks it reads; the release page is checked to have none.
const site = process.env.HARVOK_WEB_SITE ?? join(root, 'build', 'web', 'test-site');
const releaseSite = process.env.HARVOK_WEB_RELEASE_SITE ?? join(root, 'build', 'web', 'site');
const shots = join(root, 'build', 'web-test');
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Sound waits for the page's first touch or key, as on a phone (headless chromium would allow it at once).
const flags = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--no-first-run', '--autoplay-policy=document-user-activation-required',
               ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];

// Serves the build and starts chromium, both closed when the test t ends; with lastShot, a picture
// of the last page open is saved there first, to look at when a step failed.
async function launch(t, lastShot, from = site) {
  const server = await serve(from);
  const browser = await chromium.launch({ executablePath: process.env.HARVOK_CHROMIUM ?? '/usr/bin/chromium',
                                          headless: true, args: flags });
  t.after(async () => {
    const pages = browser.contexts().flatMap((c) => c.pages());
    if (lastShot) await pages.at(-1)?.screenshot({ path: lastShot }).catch(() => {});
    await browser.close();
    server.close();
  });
  return { server, browser };
}

const state = (page) => page.evaluate(() => Module.harvokState());
const sceneIndex = async (page) => (await state(page)).scene?.index;
const centreOf = (page, path) => page.evaluate((p) => Module.harvokElementCentre(p), path);
const soundState = (page) => page.evaluate(() => Module.SDL2?.audioContext?.state);

// The behaviour of a type anywhere in the state dump's objects, with the path of its object.
function findBehaviour(objects, matches) {
  for (const object of objects) {
    for (const b of object.behaviours ?? []) if (matches(b)) return { path: object.path, behaviour: b };
    const found = findBehaviour(object.children ?? [], matches);
    if (found) return found;
  }
  return null;
}

// The object at path in the state dump's objects.
function objectAt(objects, path) {
  for (const object of objects) {
    if (object.path === path) return object;
    const found = objectAt(object.children ?? [], path);
    if (found) return found;
  }
  return undefined;
}

const positionOf = (objects, path) => objectAt(objects, path)?.position;

const calls = (b, method) =>
  [...(b.fields?.onPress ?? []), ...(b.fields?.onRelease ?? [])].some((c) => c.method === method);

async function until(what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function firstFrame(page) {
  return until('the first frame', () => page.evaluate(() => window.Module?.harvokFirstFrame));
}

// Taps through the intro, once it may be skipped, to the menu.
async function toTheMenu(page) {
  await until('the menu', async () => {
    if ((await sceneIndex(page)) === 1) return true;
    const { width, height } = page.viewportSize();
    await page.touchscreen.tap(width / 2, height / 2);
    await page.waitForTimeout(300);
  }, 30);
}

// Every object path whose behaviours match, in the state dump's objects.
function findPaths(objects, matches, found = []) {
  for (const object of objects) {
    if ((object.behaviours ?? []).some(matches)) found.push(object.path);
    findPaths(object.children ?? [], matches, found);
  }
  return found;
}

// Taps the button on screen that calls the method (a scene may hold hidden ones that call it too).
async function tapButton(page, method) {
  const paths = findPaths((await state(page)).objects, (b) => b.type === 'UIButton' && calls(b, method));
  assert.ok(paths.length > 0, `a button that calls ${method}`);
  const shown = await until(`a button that calls ${method} on screen`, async () => {
    for (const path of paths) {
      const centre = await centreOf(page, path);
      if (centre) return { path, centre };
    }
  });
  await page.touchscreen.tap(shown.centre.x, shown.centre.y);
  return shown.path;
}

// A finger held down for a while, as a player holds a move button.
async function hold(cdp, point, milliseconds) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await new Promise((r) => setTimeout(r, milliseconds));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const score = async (page) =>
  findBehaviour((await state(page)).objects, (b) => b.type === 'GameManager')?.behaviour.fields.score ?? 0;

// Plays the round by touch until a hit scores (true) or the game is over (false). Each step reads
// where Harvok is, so a slow page only takes longer.
async function playUntilAPoint(page, cdp) {
  const right = await until('the right arrow', () => centreOf(page, '_UIManager/HUD/MobileControls/Right'));
  const attack = await until('the attack button', () => centreOf(page, '_UIManager/HUD/MobileControls/Attack'));
  const fields = async () => findBehaviour((await state(page)).objects, (b) => b.type === 'GameManager')?.behaviour.fields;
  await until('the level started', async () => (await fields())?.letsGO, 30);
  const touch = (type, point) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [point] : [] });
  let walking = false, lastX;
  const outcome = await until('a point scored or the game over', async () => {
    const st = await state(page);
    const gm = findBehaviour(st.objects, (b) => b.type === 'GameManager')?.behaviour.fields;
    if ((gm?.score ?? 0) > 0) return 'scored';
    if ((gm?.playerLives ?? 0) <= 0) return 'over';
    const x = positionOf(st.objects, 'Player')?.[0], target = positionOf(st.objects, 'Target')?.[0];
    // Against the target: close enough, or no longer moving while walking towards it.
    const atTarget = target - x < 0.7 || (walking && Math.abs(x - lastX) < 0.005);
    lastX = x;
    if (!atTarget && !gm.playerDied) {
      if (!walking) await touch('touchStart', right);
      walking = true;
      return false;
    }
    if (walking) await touch('touchEnd');
    walking = false;
    await touch('touchStart', attack);
    await page.waitForTimeout(50);
    await touch('touchEnd');
    await page.waitForTimeout(100);
  }, 60);
  if (walking) await touch('touchEnd');
  return outcome === 'scored';
}

// From the game-over card to the menu (past an advertisement, if one shows) and into a new round.
async function backToTheRound(page) {
  await until('the menu', async () => {
    if ((await sceneIndex(page)) === 1) return true;
    const menu = await centreOf(page, '_UIManager/HUD/GameOver/EndGame');
    if (menu) await page.touchscreen.tap(menu.x, menu.y);
    await page.waitForTimeout(300);
  }, 30);
  await until('the round again', async () => {
    if ((await sceneIndex(page)) === 2) return true;
    const close = await centreOf(page, 'Overlays/Ad/Close');
    if (close) await page.touchscreen.tap(close.x, close.y);
    const play = await centreOf(page, 'MainMenuScreen/Play');
    if (!close && play) await page.touchscreen.tap(play.x, play.y);
    await page.waitForTimeout(500);
  }, 40);
}

test('the game plays by touch in a phone browser, offline after one visit, and shares its picture', async (t) => {
  await mkdir(shots, { recursive: true });
  const { server, browser } = await launch(t, join(shots, 'last.png'));
  const context = await browser.newContext({ ...phone, acceptDownloads: true });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
  // Every line the loading screen shows, and how far its bar got, from the page's first moment.
  await context.addInitScript(() => {
    window.loadingSeen = { lines: [], bar: [] };
    new MutationObserver(() => {
      const line = document.getElementById('status')?.textContent;
      if (line && line !== window.loadingSeen.lines.at(-1)) window.loadingSeen.lines.push(line);
      const now = Number(document.getElementById('bar')?.getAttribute('aria-valuenow'));
      if (now !== window.loadingSeen.bar.at(-1)) window.loadingSeen.bar.push(now);
    }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
  });
  const page = await context.newPage();
  const errors = [];
  const watch = (p) => {
    p.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    p.on('pageerror', (e) => errors.push(e.message));
    p.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} for ${r.url()}`); });
  };
  watch(page);

  await page.goto(server.url);
  const firstMs = await firstFrame(page);
  const paintedMs = await until('the first frame painted', () => page.evaluate(() => Module.harvokFirstFramePainted));
  console.log(`first frame drawn ${firstMs.toFixed(0)} ms and painted ${paintedMs.toFixed(0)} ms after navigation`);
  assert.equal(await sceneIndex(page), 0, 'the intro comes first');
  // One bar for the WebAssembly and the data together: it only rises, ends full, and no line
  // shows byte counts; the loading screen is gone once the game runs.
  const seen = await page.evaluate(() => window.loadingSeen);
  console.log(`loading screen: ${JSON.stringify(seen)}`);
  assert.ok(seen.bar.length > 1 && seen.bar.at(-1) === 100, `the bar fills: ${seen.bar}`);
  assert.deepEqual(seen.bar, [...seen.bar].sort((a, b) => a - b), 'the bar never runs backwards');
  assert.ok(seen.lines.every((line) => !/\d/.test(line)), `no numbers on the loading screen: ${seen.lines}`);
  await until('the loading screen gone', () => page.evaluate(() => document.getElementById('loading').hidden));
  // Headless chromium does not always hold sound back, so the state before a touch is only told.
  console.log(`sound before the first touch: ${await soundState(page)}`);
  await page.screenshot({ path: join(shots, '1-intro.png') });

  // A tap skips the intro once it may be skipped.
  await toTheMenu(page);
  await until('the sound started by the taps', async () => (await soundState(page)) === 'running', 5);
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, '2-menu.png') });

  await tapButton(page, 'PlayButton');
  await until('the arcade round', async () => (await sceneIndex(page)) === 2);
  const gm = findBehaviour((await state(page)).objects, (b) => b.type === 'GameManager').behaviour;
  assert.equal(gm.fields.mobileMode, true, 'a touch screen plays with the touch controls');

  // Walk to the target with the right arrow, then punch it until a hit scores. The rain may end a
  // game first, as it does for a player: then back to the menu and PLAY again, a few times.
  const cdp = await context.newCDPSession(page);
  let games = 0;
  while (!(await playUntilAPoint(page, cdp))) {
    assert.ok(++games < 4, 'a point scored in one of four games');
    await backToTheRound(page);
  }
  const scored = await score(page);
  const playing = await until('the round\'s music', async () => {
    const sounds = (await state(page)).audio.playing;
    return sounds.length > 0 && sounds;
  });
  console.log(`sounds playing in the round: ${JSON.stringify(playing)}`);
  await page.screenshot({ path: join(shots, '3-arcade.png') });
  // The store's write reaches the browser's storage a moment after the write itself.
  await page.waitForTimeout(500);

  // The browser's storage holds the player's own files only: the sounds, made again at each
  // start, are not kept there.
  const stored = await page.evaluate(storedFiles);
  console.log(`stored in the browser: ${JSON.stringify(stored)}`);
  assert.ok(stored['/data/settings.sqlite'] > 0, 'the settings are stored');
  assert.deepEqual(Object.keys(stored).filter((path) => path.includes('cache')), [], 'no cache is stored');
  const storedBytes = Object.values(stored).reduce((a, b) => a + b, 0);
  assert.ok(storedBytes < 512 * 1024, `the stored files are small (${storedBytes} bytes)`);

  // The worker keeps the game after this one visit: with the network off, a reload plays, with the
  // best score still there.
  await until('the offline worker active', () => page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active)));
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page);
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the offline page comes from the worker');
  const kept = (await state(page)).settings.HighScore;
  assert.ok(kept >= scored, `the best score ${scored} is kept across a reload (read ${kept})`);
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, '4-reloaded-offline.png') });
  // The page follows the phone turned on its side.
  await page.setViewportSize({ width: phone.viewport.height, height: phone.viewport.width });
  await until('the canvas turned', () => page.evaluate(() => Module.canvas.width > Module.canvas.height));
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, '4-reloaded-landscape.png') });

  // SHARE, still offline. This browser has no share sheet for files: the player's tap downloads
  // the picture and copies the text, and the panel says so, with no path inside the browser.
  await toTheMenu(page);
  const download = page.waitForEvent('download');
  await tapButton(page, 'shareScreenButton');
  const saved = await until('the share carried out', async () => {
    const share = (await state(page)).share;
    return share.outcome !== 'Sharing...' && share.outcome && share;
  });
  assert.equal(saved.outcome, 'Picture saved to your downloads, text copied to the clipboard');
  const picture = await readFile(await (await download).path());
  assert.equal(picture.subarray(1, 4).toString(), 'PNG', 'the download is the picture');
  assert.equal((await download).suggestedFilename(), 'harvok-2020.png');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), saved.text, 'the text is on the clipboard');
  const panel = (await state(page)).objects;
  const textAt = (path) => objectAt(panel, path)?.behaviours.find((b) => b.type === 'UIText')?.fields.text;
  assert.equal(textAt('Overlays/Share/Outcome'), saved.outcome, 'the panel says what happened');
  assert.equal(textAt('Overlays/Share/Path'), '', 'no path inside the browser is offered');
  await page.screenshot({ path: join(shots, '5-shared.png') });

  // A browser with a share sheet for files gets the picture as a file, with the text. Asked for
  // when the tap no longer counts (as where a browser keeps it only briefly), the share waits for
  // the next tap and happens inside it.
  await page.evaluate(() => {
    navigator.canShare = (data) => data.files?.every((f) => f.type === 'image/png');
    navigator.share = (data) => {
      window.sharedWith = { name: data.files[0].name, type: data.files[0].type, size: data.files[0].size,
                            text: data.text, tapFresh: navigator.userActivation.isActive };
      return Promise.resolve();
    };
  });
  await tapButton(page, 'CloseShare');
  await until('the share panel closed', async () => !(await state(page)).share.open);
  await tapButton(page, 'ReturnButton');
  await page.evaluate(() => {
    const real = navigator.userActivation;
    window.tapStale = true;
    Object.defineProperty(navigator, 'userActivation', { get: () => (window.tapStale ? { isActive: false } : real) });
  });
  await tapButton(page, 'shareScreenButton');
  await until('the share waiting for a tap', async () =>
    (await state(page)).share.outcome === 'Tap the screen to share the picture');
  assert.equal(await page.evaluate(() => window.sharedWith), undefined, 'nothing shared before the tap');
  await page.evaluate(() => { window.tapStale = false; });
  const onPicture = await centreOf(page, 'Overlays/Share/Picture');
  await page.touchscreen.tap(onPicture.x, onPicture.y);
  const sheet = await until('the share sheet used', async () => {
    const share = (await state(page)).share;
    return share.outcome === 'Shared' && share;
  });
  const sharedWith = await page.evaluate(() => window.sharedWith);
  assert.equal(sharedWith.type, 'image/png');
  assert.ok(sharedWith.size > 1000, 'the whole picture is shared');
  assert.equal(sharedWith.text, sheet.text);
  assert.ok(sharedWith.tapFresh, 'shared inside the tap');
  await context.setOffline(false);

  // A store damaged in the browser's storage is moved aside and a fresh one started, as on a desktop;
  // and the sound cache an older build kept there goes.
  await page.close();
  const other = await context.newPage();
  await other.goto(server.url + 'icons/icon-32.png');
  await other.evaluate(damageStoredFile, '/data/settings.sqlite');
  await other.evaluate(plantOldSoundCache);
  assert.ok(Object.keys(await other.evaluate(storedFiles)).includes('/data/cache/sounds/KO.pcm'));
  await other.close();
  const again = await context.newPage();
  watch(again);
  await again.goto(server.url);
  await firstFrame(again);
  const fresh = await state(again);
  assert.ok(fresh.log.some((line) => line.includes('is corrupt') && line.includes('settings.sqlite.corrupt-1')),
            `the damaged store is reported and moved aside: ${JSON.stringify(fresh.log)}`);
  assert.equal(fresh.settings.HighScore ?? 0, 0, 'the fresh store starts empty');
  await until('the old sound cache gone from the storage', async () =>
    Object.keys(await again.evaluate(storedFiles)).every((path) => !path.includes('cache')));

  assert.deepEqual(errors, [], 'no console errors');
});

// Puts a rendered sound into the page's IndexedDB file store where older builds kept them.
function plantOldSoundCache() {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const files = open.result.transaction('FILE_DATA', 'readwrite');
      const store = files.objectStore('FILE_DATA');
      const timestamp = new Date();
      store.put({ timestamp, mode: 0o40775 }, '/data/cache');
      store.put({ timestamp, mode: 0o40775 }, '/data/cache/sounds');
      store.put({ timestamp, mode: 0o100664, contents: new Uint8Array(65536) }, '/data/cache/sounds/KO.pcm');
      files.oncomplete = () => resolve();
      files.onerror = () => reject(files.error);
    };
  });
}

// The page's files kept in its IndexedDB file store, with their sizes in bytes.
function storedFiles() {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const sizes = {};
      const cursor = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return resolve(sizes);
        sizes[at.key] = at.value.contents?.length ?? 0;
        at.continue();
      };
    };
  });
}

// Overwrites a file kept in the page's IndexedDB file store with bytes that are no database.
function damageStoredFile(path) {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const files = open.result.transaction('FILE_DATA', 'readwrite');
      const store = files.objectStore('FILE_DATA');
      const read = store.get(path);
      read.onsuccess = () => {
        if (!read.result) return reject(new Error(`no stored ${path}`));
        store.put({ ...read.result, contents: new Uint8Array(4096).fill(0x78), timestamp: new Date() }, path);
      };
      files.oncomplete = () => resolve();
      files.onerror = () => reject(files.error);
    };
  });
}

test('fullscreen on request takes the page fullscreen at the next touch', async (t) => {
  const { server, browser } = await launch(t);
  const page = await (await browser.newContext(phone)).newPage();
  await page.goto(server.url);
  await firstFrame(page);
  await toTheMenu(page);
  await tapButton(page, 'OpenSettings');
  await tapButton(page, 'ToggleFullscreen');
  await until('the setting stored', async () => (await state(page)).settings.Fullscreen === 1);
  // Browsers grant fullscreen only inside a touch's own handler: the request waits for the next one.
  await until('the page fullscreen', async () => {
    if (await page.evaluate(() => !!document.fullscreenElement)) return true;
    await page.touchscreen.tap(5, 5);
    await page.waitForTimeout(300);
  }, 5);
});

test('a desktop browser plays with keys and mouse, and quitting ends the game cleanly', async (t) => {
  const { server, browser } = await launch(t);
  const page = await (await browser.newContext({ viewport: { width: 1280, height: 720 } })).newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));

  await page.goto(server.url);
  await firstFrame(page);
  await until('the menu', async () => {
    if ((await sceneIndex(page)) === 1) return true;
    await page.keyboard.press('Enter');
    await page.waitForTimeout(300);
  }, 30);
  const quit = findBehaviour((await state(page)).objects, (b) => b.type === 'UIButton' && calls(b, 'QuitButton'));
  assert.ok(quit, 'the menu has a quit button');
  const centre = await until('the quit button', () => centreOf(page, quit.path));
  await page.mouse.click(centre.x, centre.y);
  await until('the page telling the game has closed',
              () => page.evaluate(() => document.getElementById('status').textContent.includes('closed')));
  assert.deepEqual(errors, [], 'no console errors');
});

test('the release page installs, has none of the test\'s hooks, and takes a new build at the next visit', async (t) => {
  // A copy of the release site, so that a new build can be put in its place while it is served.
  const copy = await mkdtemp(join(tmpdir(), 'harvok-release-'));
  t.after(() => rm(copy, { recursive: true, force: true }));
  await cp(releaseSite, copy, { recursive: true });
  const { server, browser } = await launch(t, undefined, copy);
  const page = await (await browser.newContext(phone)).newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} for ${r.url()}`); });
  await page.goto(server.url);
  await until('the game running', () => page.evaluate(() => document.getElementById('loading').hidden), 30);

  // Neither the page nor its WebAssembly carries the hooks the browser test reads.
  assert.deepEqual(await page.evaluate(() => ['harvokState', 'harvokElementCentre', 'harvokFirstFrame']
    .filter((name) => name in Module)), []);
  // (The script names every function the WebAssembly exports to the page.)
  const exported = [...(await readFile(join(copy, 'harvok.js'), 'utf8')).matchAll(/Module\["_(Harvok\w+)"\]=/g)]
    .map((m) => m[1]);
  assert.ok(exported.includes('HarvokShareDone'), `the exports are read: ${exported}`);
  assert.deepEqual(exported.filter((name) => /StateDump|ElementCentre/.test(name)), []);

  // What a phone needs to install it: a manifest with the icons, each an image of its size.
  const installable = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const url = new URL(icon.src, link.href).href;
      const image = new Image();
      image.src = url;
      await image.decode();
      icons.push({ sizes: icon.sizes, width: image.naturalWidth, type: icon.type });
    }
    const favicon = document.querySelector('link[rel=icon]');
    return { manifest, icons, favicon: favicon && (await fetch(favicon.href)).headers.get('Content-Type') };
  });
  assert.equal(installable.manifest.name, 'Harvok 2020');
  assert.equal(installable.manifest.display, 'fullscreen');
  for (const size of [192, 512]) {
    assert.ok(installable.icons.some((i) => i.sizes === `${size}x${size}` && i.width === size && i.type === 'image/png'),
              `a ${size} pixel icon: ${JSON.stringify(installable.icons)}`);
  }
  assert.equal(installable.favicon, 'image/png', 'a favicon');

  // A new build served: the page in use keeps its files, the next visit after the new worker has
  // taken over gets the new build, and the old build's cache is gone.
  await until('the offline worker active', () => page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active)));
  const cacheNames = () => page.evaluate(() => caches.keys());
  const [oldCache] = await cacheNames();
  const index = await readFile(join(copy, 'index.html'), 'utf8');
  await writeFile(join(copy, 'index.html'), index.replace('<title>Harvok 2020</title>', '<title>Harvok 2020 (new)</title>'));
  const worker = await readFile(join(copy, 'sw.js'), 'utf8');
  await writeFile(join(copy, 'sw.js'), worker.replace(/const version = '([0-9a-f]+)'/, "const version = 'new$1'"));
  await writeFile(join(copy, 'build.json'), JSON.stringify({ version: 'new' }));
  await page.reload();
  await until('the new build\'s worker in charge', async () => {
    const names = await cacheNames();
    return names.length === 1 && names[0] !== oldCache;
  }, 30);
  await page.reload();
  assert.equal(await page.title(), 'Harvok 2020 (new)');
  await until('the new build running', () => page.evaluate(() => document.getElementById('loading').hidden), 30);
  assert.deepEqual(errors, [], 'no console errors');
});
