export * from "./errors";
export { RouterAdapter, normalizeGatewayIp } from "./routerAdapter";
export * from "./types";
