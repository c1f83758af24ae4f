// The `dns` section: the router's resolvers and the entry to DNS-bypass blocking.
export { DnsScreen } from "./DnsScreen";
