// The data-usage screen.

export { UsageScreen } from "./UsageScreen";
