// The `lan` section: router address, subnet and DHCP pool.
export { LanScreen } from "./LanScreen";
