// The internet line (DSL) screen.

export { DslScreen } from "./DslScreen";
export { snrVerdict, type SnrVerdict } from "./dslRules";
