import { render } from "@testing-library/react";

import { isolateValues } from "./isolate";

function drawn(text: string, values?: Record<string, unknown>) {
  const { container } = render(<p>{isolateValues(text, values)}</p>);
  const paragraph = container.firstElementChild as HTMLElement;
  return {
    text: paragraph.textContent,
    isolated: Array.from(paragraph.querySelectorAll("bdi"), (bdi) => bdi.textContent),
  };
}

describe("values inside drawn translated text", () => {
  it.each([
    { text: "{{n}} نشط حاليًا", values: { n: 4 }, reads: "4 نشط حاليًا", isolated: ["4"] },
    { text: "إعادة تسمية شبكة {{band}}", values: { band: "2.4 GHz" }, reads: "إعادة تسمية شبكة 2.4 GHz", isolated: ["2.4 GHz"] },
    { text: "{{a}} و {{b}}", values: { a: "x", b: "y" }, reads: "x و y", isolated: ["x", "y"] },
    { text: "Step {{n}} of {{total}}", values: { n: 2, total: 5 }, reads: "Step 2 of 5", isolated: ["2", "5"] },
    { text: "Tried https://{{host}}/", values: {}, reads: "Tried https://{{host}}/", isolated: [] },
    { text: "{{a}} و {{b}}", values: { a: "x", b: undefined }, reads: "x و {{b}}", isolated: ["x"] },
    { text: "Hello {{name}}", values: { name: "<b>&" }, reads: "Hello <b>&", isolated: ["<b>&"] },
    { text: "No values at all", values: undefined, reads: "No values at all", isolated: [] },
  ])("$text with $values", ({ text, values, reads, isolated }) => {
    expect(drawn(text, values)).toEqual({ text: reads, isolated });
  });

  it("does not read placeholder names from the prototype of the values", () => {
    expect(drawn("{{toString}}", {})).toEqual({ text: "{{toString}}", isolated: [] });
  });
});
