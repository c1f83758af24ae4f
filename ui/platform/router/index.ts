export * from "./errors";
export { RouterAdapter, isDottedQuad, normalizeGatewayIp } from "./routerAdapter";
export * from "./types";
