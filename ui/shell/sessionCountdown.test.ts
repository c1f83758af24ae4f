import { countdownTone, minutesLeft } from "./sessionCountdown";

const MIN = 60_000;
const NOW = 1_700_000_000_000;

describe("session countdown", () => {
  it.each([
    ["just now", 0, 30, "success"],
    ["10 s ago (whole minutes only)", 10_000, 29, "success"],
    ["24 min ago", 24 * MIN, 6, "success"],
    ["25 min ago", 25 * MIN, 5, "warning"],
    ["26 min ago", 26 * MIN, 4, "warning"],
    ["29 min 30 s ago", 29.5 * MIN, 0, "danger"],
    ["31 min ago", 31 * MIN, 0, "danger"],
    ["a clock that runs behind the activity", -5 * MIN, 30, "success"],
  ])("%s leaves %i min (%s)", (_name, ago, minutes, tone) => {
    expect(minutesLeft(NOW - ago, NOW)).toBe(minutes);
    expect(countdownTone(minutes)).toBe(tone);
  });
});
