// The screen kit page in Chromium: language switching mirrors the layout, the choice survives a
// reload through the Host's store, and an Arabic system starts right-to-left. Screenshots of the
// page in both languages go to e2e/artifacts/.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { artifactsDir, launchBrowser, startConsole } from "../lib/console.mjs";

const VIEWPORT = { width: 1280, height: 900 };

let browser;
const consoles = [];

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  for (const c of consoles) await c.stop();
});

async function freshConsole() {
  const c = await startConsole();
  consoles.push(c);
  return c;
}

async function openKit(context, console_) {
  const page = await context.newPage();
  await page.goto(`${console_.origin}/kit.html#token=${console_.token}`);
  await page.getByTestId("kit-lang-switch").waitFor();
  return page;
}

const documentAttributes = (page) =>
  page.evaluate(() => ({ lang: document.documentElement.lang, dir: document.documentElement.dir }));

test("switching to Arabic sets rtl, mirrors the layout and is remembered", async () => {
  const console_ = await freshConsole();
  const context = await browser.newContext({ locale: "en-US", viewport: VIEWPORT });
  const page = await openKit(context, console_);

  assert.deepEqual(await documentAttributes(page), { lang: "en", dir: "ltr" });
  const sidebarLtr = await page.getByTestId("kit-sidebar").boundingBox();
  const switchLtr = await page.getByTestId("kit-lang-switch").boundingBox();
  assert.ok(sidebarLtr.x < 1, `sidebar starts at the left edge in English (x=${sidebarLtr.x})`);
  assert.ok(switchLtr.x > VIEWPORT.width / 2, "the language switch sits at the right end in English");
  await page.getByText("Exposes one device on your network fully").waitFor();
  await page.screenshot({ path: join(artifactsDir, "kit-en.png"), fullPage: true });

  await page.getByRole("button", { name: "العربية" }).click();
  await page.waitForFunction(() => document.documentElement.dir === "rtl");
  assert.deepEqual(await documentAttributes(page), { lang: "ar", dir: "rtl" });

  const sidebarRtl = await page.getByTestId("kit-sidebar").boundingBox();
  const switchRtl = await page.getByTestId("kit-lang-switch").boundingBox();
  assert.ok(
    Math.abs(sidebarRtl.x + sidebarRtl.width - VIEWPORT.width) < 1,
    `sidebar ends at the right edge in Arabic (x=${sidebarRtl.x}, width=${sidebarRtl.width})`,
  );
  assert.ok(switchRtl.x + switchRtl.width < VIEWPORT.width / 2, "the language switch moved to the left end");
  // Every text switched at once, with no reload.
  await page.getByText("يكشف جهازًا واحدًا في شبكتك").waitFor();
  await page.getByText("تعذّر التحميل.").waitFor();
  // Forward-pointing icons turn round; values keep their own direction.
  assert.equal(await page.locator(".dir-icon").first().evaluate((el) => getComputedStyle(el).rotate), "180deg");
  assert.equal(await page.locator(".ltr-value").first().evaluate((el) => getComputedStyle(el).direction), "ltr");
  await page.screenshot({ path: join(artifactsDir, "kit-ar.png"), fullPage: true });

  await page.getByRole("button", { name: "فشل الإجراء" }).click();
  const dialog = page.getByRole("dialog");
  // The failure reads in Arabic by its kind; the adapter's English message stays off an Arabic screen.
  await dialog.getByText("تعذّر على الراوتر إتمام الطلب.").waitFor();
  assert.equal(await dialog.getByText("Router answered 500").count(), 0);
  assert.ok(await dialog.getByRole("button", { name: "إلغاء" }).isVisible());
  await page.screenshot({ path: join(artifactsDir, "kit-ar-dialog.png") });
  await page.keyboard.press("Escape");
  await dialog.waitFor({ state: "detached" });

  await page.reload();
  await page.getByTestId("kit-lang-switch").waitFor();
  assert.deepEqual(await documentAttributes(page), { lang: "ar", dir: "rtl" }, "the choice survives a reload");

  // A stored English choice wins over an Arabic system language.
  await page.getByRole("button", { name: "English" }).click();
  await page.waitForFunction(() => document.documentElement.dir === "ltr");
  const arabicSystem = await browser.newContext({ locale: "ar-EG", viewport: VIEWPORT });
  const again = await openKit(arabicSystem, console_);
  assert.deepEqual(await documentAttributes(again), { lang: "en", dir: "ltr" });
  await arabicSystem.close();
  await context.close();
});

test("with no stored choice, an Arabic system language starts right-to-left", async () => {
  const console_ = await freshConsole();
  const context = await browser.newContext({ locale: "ar-EG", viewport: VIEWPORT });
  const page = await openKit(context, console_);
  assert.deepEqual(await documentAttributes(page), { lang: "ar", dir: "rtl" });
  await page.getByText("تعذّر التحميل.").waitFor();
  await context.close();
});
