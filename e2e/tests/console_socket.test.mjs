import assert from "node:assert/strict";
import net from "node:net";
import { after, before, test } from "node:test";

import { launchBrowser, startConsole } from "../lib/console.mjs";

let console_;
let browser;
let silentRouter;
let silentPort;

before(async () => {
  console_ = await startConsole();
  browser = await launchBrowser();
  // A router that accepts connections and never answers.
  silentRouter = net.createServer(() => {});
  await new Promise((resolve) => silentRouter.listen(0, "127.0.0.1", resolve));
  silentPort = silentRouter.address().port;
});

after(async () => {
  await browser?.close();
  await console_?.stop();
  silentRouter?.close();
});

// Runs in the page: eight router calls that wait on the silent router, then one storage write,
// all over the page's command socket. Answers the order in which they finished.
async function storageWriteWhileRouterCallsWait(port) {
  const token = sessionStorage.getItem("quorvel:channel-token") ?? "";
  const { port: socketPort } = await (await fetch("/socket", { headers: { "x-quorvel-token": token } })).json();
  const socket = new WebSocket(`ws://127.0.0.1:${socketPort}/`);
  await new Promise((resolve) => socket.addEventListener("open", resolve, { once: true }));
  const order = [];
  const answered = new Promise((resolve) => {
    socket.addEventListener("message", (event) => {
      const answer = JSON.parse(event.data);
      // The Host's own notices (a stored key changed) carry no id and answer no command.
      if (answer.ready || answer.event) return;
      order.push(answer.id);
      if (answer.id === "store") resolve();
    });
  });
  socket.send(JSON.stringify({ token }));
  for (let i = 0; i < 8; i++) {
    socket.send(
      JSON.stringify({
        id: `router-${i}`,
        command: "http_request",
        args: { req: { method: "GET", url: `http://127.0.0.1:${port}/`, timeoutMs: 20000 } },
      }),
    );
  }
  const started = performance.now();
  socket.send(JSON.stringify({ id: "store", command: "store_set", args: { key: "quorvel:e2e-socket", value: "1" } }));
  await answered;
  return { order, milliseconds: performance.now() - started };
}

test("a storage write from the page is answered while eight router calls wait on a silent router", async () => {
  const page = await browser.newPage();
  await page.goto(console_.url);
  await page.locator('[data-testid="session-screen"]').first().waitFor();
  const { order, milliseconds } = await page.evaluate(storageWriteWhileRouterCallsWait, silentPort);
  // Nothing waited for the router: the write is the first answer of all.
  assert.deepEqual(order, ["store"]);
  console.log(`store_set over the command socket with 8 router calls waiting: ${milliseconds.toFixed(1)} ms`);
});

test("the page's own commands travel over the socket, not one HTTP request each", async () => {
  const page = await browser.newPage();
  const invoked = [];
  page.on("request", (request) => {
    if (request.url().includes("/invoke/")) invoked.push(request.url());
  });
  await page.goto(console_.url);
  await page.locator('[data-testid="session-screen"]').first().waitFor();
  assert.deepEqual(invoked, []);
});
