// The window's link-handling script, run in a document as the window runs it: which clicks it
// takes from the page and hands to the Host, and which it leaves alone.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";

// Set by the test's registration: the script, and the interface folder whose jsdom is used.
const scriptPath = process.env.QUORVEL_LINK_SCRIPT;
const uiFolder = process.env.QUORVEL_UI_FOLDER;
const { JSDOM } = createRequire(`${uiFolder}/package.json`)("jsdom");
const script = readFileSync(scriptPath, "utf8");

function windowWithLinks(html) {
  const dom = new JSDOM(`<!doctype html><body>${html}</body>`, {
    url: "http://127.0.0.1:4000/",
    runScripts: "outside-only",
  });
  const opened = [];
  dom.window.webkit = { messageHandlers: { quorvelOpenLink: { postMessage: (url) => opened.push(url) } } };
  dom.window.eval(script);
  return { document: dom.window.document, window: dom.window, opened };
}

function click(window, element, init = {}) {
  const event = new window.MouseEvent("click", { bubbles: true, cancelable: true, button: 0, ...init });
  element.dispatchEvent(event);
  return event.defaultPrevented;
}

test("blank-target links with an outside scheme open outside, also from an element inside them", () => {
  const { document, window, opened } = windowWithLinks(`
    <a id="web" target="_blank" href="https://example.com/help">help</a>
    <a id="mail" target="_blank" href="mailto:support@example.com"><span id="inner">mail us</span></a>
    <a id="phone" target="_blank" href="TEL:+20123">call</a>
    <a id="plain" target="_blank" href="http://example.com/">plain</a>`);
  for (const id of ["web", "inner", "phone", "plain"]) {
    assert.equal(click(window, document.getElementById(id)), true, id);
  }
  assert.deepEqual(opened, ["https://example.com/help", "mailto:support@example.com", "TEL:+20123", "http://example.com/"]);
});

test("other links and clicks are left to the page", () => {
  const { document, window, opened } = windowWithLinks(`
    <a id="same-window" href="https://example.com/">same window</a>
    <a id="file" target="_blank" href="file:///etc/passwd">file</a>
    <a id="script" target="_blank" href="javascript:void(0)">script</a>
    <a id="relative" target="_blank" href="#/settings">in the console</a>
    <a id="custom" target="_blank" href="ftp://example.com/">ftp</a>
    <button id="button">not a link</button>`);
  for (const id of ["same-window", "file", "script", "relative", "custom", "button"]) {
    assert.equal(click(window, document.getElementById(id)), false, id);
  }
  assert.deepEqual(opened, []);
});

test("a click the page already handled, or not the main button, is not taken", () => {
  const { document, window, opened } = windowWithLinks(`<a id="web" target="_blank" href="https://example.com/">x</a>`);
  const link = document.getElementById("web");
  assert.equal(click(window, link, { button: 1 }), false);
  window.addEventListener("click", (event) => event.preventDefault(), { capture: true, once: true });
  click(window, link);
  assert.deepEqual(opened, []);
});
