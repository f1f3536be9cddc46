// Plays the browser build in chromium on a phone-sized touch page: taps through the intro and the
// menu, plays the arcade round by touch until the score rises, reloads and finds the best score
// kept in the browser's storage. Any console error fails it. Screenshots go to build/web-test/.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.env.HARVOK_WEB_SITE ?? join(root, 'build', 'web', 'site');
const shots = join(root, 'build', 'web-test');
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Sound waits for the page's first touch or key, as on a phone (headless chromium would allow it at once).
const flags = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--no-first-run', '--autoplay-policy=document-user-activation-required',
               ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];

// Serves the build and starts chromium, both closed when the test t ends; with lastShot, a picture
// of the last page open is saved there first, to look at when a step failed.
async function launch(t, lastShot) {
  const server = await serve(site);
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

// The position of the object at path in the state dump's objects.
function positionOf(objects, path) {
  for (const object of objects) {
    if (object.path === path) return object.position;
    const found = positionOf(object.children ?? [], path);
    if (found) return found;
  }
  return undefined;
}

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

test('the game plays by touch in a phone browser and keeps its best score', async (t) => {
  await mkdir(shots, { recursive: true });
  const { server, browser } = await launch(t, join(shots, 'last.png'));
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} for ${r.url()}`); });

  await page.goto(server.url);
  const firstMs = await firstFrame(page);
  const paintedMs = await until('the first frame painted', () => page.evaluate(() => Module.harvokFirstFramePainted));
  console.log(`first frame drawn ${firstMs.toFixed(0)} ms and painted ${paintedMs.toFixed(0)} ms after navigation`);
  assert.equal(await sceneIndex(page), 0, 'the intro comes first');
  // Headless chromium does not always hold sound back, so the state before a touch is only told.
  console.log(`sound before the first touch: ${await soundState(page)}`);
  await page.screenshot({ path: join(shots, '1-intro.png') });

  // A tap skips the intro once it may be skipped.
  await until('the menu', async () => {
    if ((await sceneIndex(page)) === 1) return true;
    await page.touchscreen.tap(195, 422);
    await page.waitForTimeout(300);
  }, 30);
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

  await page.reload();
  await firstFrame(page);
  const kept = (await state(page)).settings.HighScore;
  assert.ok(kept >= scored, `the best score ${scored} is kept across a reload (read ${kept})`);
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, '4-reloaded.png') });
  // The page follows the phone turned on its side.
  await page.setViewportSize({ width: phone.viewport.height, height: phone.viewport.width });
  await until('the canvas turned', () => page.evaluate(() => Module.canvas.width > Module.canvas.height));
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, '4-reloaded-landscape.png') });

  // A store damaged in the browser's storage is moved aside and a fresh one started, as on a desktop.
  await page.close();
  const blank = await context.newPage();
  await blank.route(server.url + 'blank', (route) => route.fulfill({ contentType: 'text/html', body: '<p>blank</p>' }));
  await blank.goto(server.url + 'blank');
  await blank.evaluate(damageStoredFile, '/data/settings.sqlite');
  await blank.close();
  const again = await context.newPage();
  again.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  again.on('pageerror', (e) => errors.push(e.message));
  await again.goto(server.url);
  await firstFrame(again);
  const fresh = await state(again);
  assert.ok(fresh.log.some((line) => line.includes('is corrupt') && line.includes('settings.sqlite.corrupt-1')),
            `the damaged store is reported and moved aside: ${JSON.stringify(fresh.log)}`);
  assert.equal(fresh.settings.HighScore ?? 0, 0, 'the fresh store starts empty');

  assert.deepEqual(errors, [], 'no console errors');
});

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
  await until('the menu', async () => {
    if ((await sceneIndex(page)) === 1) return true;
    await page.touchscreen.tap(195, 422);
    await page.waitForTimeout(300);
  }, 30);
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
