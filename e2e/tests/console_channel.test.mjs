import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launchBrowser, startConsole } from "../lib/console.mjs";

let console_;
let browser;

before(async () => {
  console_ = await startConsole({ env: { QUORVEL_LOG: "debug" } });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await console_?.stop();
});

test("the served console draws its first screen over a channel that answers ping", async () => {
  const page = await browser.newPage();
  await page.goto(console_.url);
  assert.equal(await page.title(), "Quorvel");
  // The first screen is drawn once the Host has answered the page's ping; a fresh state starts
  // with the introduction.
  await page.locator('[data-testid="session-screen"][data-screen="introduction"]').waitFor();
  // The page kept the token and its channel answers a ping of its own.
  const answer = await page.evaluate(async () => {
    const response = await fetch("/invoke/ping", {
      method: "POST",
      headers: { "content-type": "application/json", "x-quorvel-token": sessionStorage.getItem("quorvel:channel-token") ?? "" },
      body: "{}",
    });
    return response.json();
  });
  assert.deepEqual(answer, { ok: true, value: "pong" });
  const log = console_.logs();
  assert.ok(log.includes("invoke ping"), `the page never called ping; the console's log:\n${log}`);
  assert.ok(log.indexOf("invoke ping") < log.indexOf("invoke router_models"), "the page asked for the models before the channel had answered ping");
  // The token left the visible address once the page had read it.
  assert.ok(!page.url().includes("token="));
});

test("the channel refuses a command without the token and a foreign Host header", async () => {
  const noToken = await fetch(`${console_.origin}/invoke/ping`, { method: "POST", body: "{}" });
  assert.equal(noToken.status, 403);
  const page = await browser.newPage();
  await page.goto(console_.url);
  const response = await page.request.post(`${console_.origin}/invoke/ping`, {
    headers: { "x-quorvel-token": console_.token, host: "attacker.example:80" },
    data: {},
  });
  assert.equal(response.status(), 403);
});

test("documents carry the content security policy", async () => {
  const response = await fetch(`${console_.origin}/`);
  const policy = response.headers.get("content-security-policy") ?? "";
  assert.match(policy, /default-src 'self'/);
  assert.match(policy, /script-src 'self'/);
  assert.match(response.headers.get("content-type") ?? "", /^text\/html/);
});
