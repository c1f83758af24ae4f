// The home network in a box, without the interface: inside the namespace the console sees the
// simulated router where a real one would be, and outside nothing of it exists.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { after, before, describe, test } from "node:test";
import { promisify } from "node:util";

import { COMPUTER_IP, HomeNetwork, ROUTER_IP, netnsUnavailable } from "../lib/netns.mjs";

const run = promisify(execFile);
const unavailable = netnsUnavailable();

describe("home network namespace", { skip: unavailable ?? false }, () => {
  let home;
  let console_;

  before(async () => {
    home = await HomeNetwork.open();
    await home.startRouter();
    await home.startKeyring();
    console_ = await home.startConsole();
  });

  after(async () => {
    await console_?.stop();
    await home?.close();
  });

  test("the console's default gateway is the router's address", async () => {
    assert.deepEqual(await console_.invoke("get_default_gateway"), { ok: true, value: ROUTER_IP });
  });

  test("http_request reaches the simulated router over HTTPS, and only with its certificate accepted", async () => {
    const req = { method: "GET", url: `https://${ROUTER_IP}/`, acceptInvalidCerts: true, timeoutMs: 10000 };
    const answer = await console_.invoke("http_request", { req });
    assert.equal(answer.ok, true, JSON.stringify(answer.error));
    assert.equal(answer.value.status, 200);
    assert.match(answer.value.body, /Frm_Username/, "the router's login page");

    // The router's certificate is self-signed: without the switch the bridge refuses it.
    const strict = await console_.invoke("http_request", { req: { ...req, acceptInvalidCerts: false } });
    assert.equal(strict.ok, false);
    assert.equal(strict.error.kind, "Tls", JSON.stringify(strict.error));
  });

  test("probes find the router on 443 and nothing at the other common addresses", async () => {
    const router = await console_.invoke("host_probe", { host: ROUTER_IP, port: 443, timeoutMs: 1500 });
    assert.equal(router.ok, true, JSON.stringify(router.error));
    assert.equal(router.value.reachable, true);
    // Another common gateway address is routed into the namespace's dead-end wire.
    const nobody = await console_.invoke("host_probe", { host: "192.168.0.1", port: 443, timeoutMs: 500 });
    assert.equal(nobody.ok, true, JSON.stringify(nobody.error));
    assert.equal(nobody.value.reachable, false);
  });

  test("the keychain commands use the private keyring of the namespace", async () => {
    const item = { service: "router-creds", account: ROUTER_IP };
    const saved = await console_.invoke("keychain_set", { ...item, secret: "admin\nharness-check" });
    assert.equal(saved.ok, true, JSON.stringify(saved.error));
    assert.deepEqual(await console_.invoke("keychain_get", item), { ok: true, value: "admin\nharness-check" });
    const deleted = await console_.invoke("keychain_delete", item);
    assert.equal(deleted.ok, true, JSON.stringify(deleted.error));
    assert.deepEqual(await console_.invoke("keychain_get", item), { ok: true, value: null });
  });

  test("the namespace's only link is a wire whose both ends are inside it", async () => {
    const { stdout } = await run("ip", ["-n", home.name, "-j", "-d", "link", "show"]);
    const links = JSON.parse(stdout);
    assert.deepEqual(links.map((l) => l.ifname).sort(), ["lo", "qv-lan", "qv-wire"]);
    for (const link of links) {
      // A veth whose peer sits in another namespace names that namespace here.
      assert.equal(link.link_netnsid, undefined, `${link.ifname} leads out of the namespace`);
    }
    const { stdout: listeners } = await home.exec("ss", ["-ltnH"]);
    assert.match(listeners, new RegExp(`${ROUTER_IP.replaceAll(".", "\\.")}:443\\b`), "the simulator listens inside");
  });

  test("outside the namespace the home addresses and the router do not exist", async () => {
    // Only the routing table and socket lists are read here: nothing is sent to these addresses.
    const { stdout: addresses } = await run("ip", ["-o", "-4", "addr", "show"]);
    for (const address of [ROUTER_IP, COMPUTER_IP]) {
      assert.ok(!addresses.includes(`inet ${address}/`), `${address} was assigned outside the namespace:\n${addresses}`);
    }
    // A machine without any route has no answer for it either, which is just as good.
    const route = await run("ip", ["route", "get", ROUTER_IP]).then(({ stdout }) => stdout, () => "");
    assert.doesNotMatch(route, /^local /, `the machine itself would answer ${ROUTER_IP}: ${route}`);
    const { stdout: links } = await run("ip", ["-o", "link", "show"]);
    assert.doesNotMatch(links, /qv-lan|qv-wire/);
    const { stdout: listeners } = await run("ss", ["-ltnH"]);
    assert.doesNotMatch(listeners, new RegExp(`${ROUTER_IP.replaceAll(".", "\\.")}:443\\b`));
  });
});
