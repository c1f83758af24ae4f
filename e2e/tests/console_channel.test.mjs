import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launchBrowser, startConsole } from "../lib/console.mjs";

let console_;
let browser;

before(async () => {
  console_ = await startConsole();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await console_?.stop();
});

test("the served console shows its title and the answer of ping", async () => {
  const page = await browser.newPage();
  await page.goto(console_.url);
  assert.equal(await page.title(), "Quorvel");
  const status = page.getByTestId("channel-status");
  await status.and(page.locator('[data-state="alive"]')).waitFor();
  assert.equal(await status.textContent(), "pong");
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
