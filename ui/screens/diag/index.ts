// The network diagnostics screen (ping and traceroute).

export { DiagScreen } from "./DiagScreen";
