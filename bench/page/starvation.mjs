// How long a storage write from the console's page waits while eight router calls hang on a
// router that accepts connections and never answers: once over plain HTTP requests (the browser
// opens about six connections per host, so the write queues behind the router calls) and once over
// the page's command socket. Prints both figures; loopback only.
import net from "node:net";

import { launchBrowser, startConsole } from "../../e2e/lib/console.mjs";

const ROUTER_CALLS = 8;
const ROUTER_TIMEOUT_MS = 10000;

async function measure(page, silentPort, transport) {
  return page.evaluate(
    async ({ silentPort, transport, calls, timeoutMs }) => {
      const token = sessionStorage.getItem("quorvel:channel-token") ?? "";
      const routerRequest = { req: { method: "GET", url: `http://127.0.0.1:${silentPort}/`, timeoutMs } };
      if (transport === "http") {
        const invoke = (command, args) =>
          fetch(`/invoke/${command}`, {
            method: "POST",
            headers: { "content-type": "application/json", "x-quorvel-token": token },
            body: JSON.stringify(args),
          }).then((r) => r.json());
        const waiting = [];
        for (let i = 0; i < calls; i++) waiting.push(invoke("http_request", routerRequest));
        const started = performance.now();
        await invoke("store_set", { key: "quorvel:bench", value: "1" });
        const milliseconds = performance.now() - started;
        await Promise.allSettled(waiting);
        return milliseconds;
      }
      const { port } = await (await fetch("/socket", { headers: { "x-quorvel-token": token } })).json();
      const socket = new WebSocket(`ws://127.0.0.1:${port}/`);
      await new Promise((resolve) => socket.addEventListener("open", resolve, { once: true }));
      const answers = new Map();
      socket.addEventListener("message", (event) => {
        const answer = JSON.parse(event.data);
        answers.get(answer.id)?.(answer);
      });
      const ready = new Promise((resolve) => answers.set(undefined, resolve));
      socket.send(JSON.stringify({ token }));
      await ready;
      for (let i = 0; i < calls; i++) socket.send(JSON.stringify({ id: i, command: "http_request", args: routerRequest }));
      const started = performance.now();
      await new Promise((resolve) => {
        answers.set("store", resolve);
        socket.send(JSON.stringify({ id: "store", command: "store_set", args: { key: "quorvel:bench", value: "1" } }));
      });
      const milliseconds = performance.now() - started;
      socket.close();
      return milliseconds;
    },
    { silentPort, transport, calls: ROUTER_CALLS, timeoutMs: ROUTER_TIMEOUT_MS },
  );
}

const silent = net.createServer(() => {});
await new Promise((resolve) => silent.listen(0, "127.0.0.1", resolve));
const console_ = await startConsole();
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.goto(console_.url);
  await page.locator('[data-testid="session-screen"]').first().waitFor();
  const overHttp = await measure(page, silent.address().port, "http");
  const overSocket = await measure(page, silent.address().port, "socket");
  console.log(`store_set from the page with ${ROUTER_CALLS} router calls waiting on a silent router:`);
  console.log(`  one HTTP request per command: ${overHttp.toFixed(1)} ms`);
  console.log(`  the command socket:           ${overSocket.toFixed(1)} ms`);
} finally {
  await browser.close();
  await console_.stop();
  silent.close();
}
