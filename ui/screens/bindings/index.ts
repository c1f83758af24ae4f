// The `bindings` section: fixed DHCP reservations.
export { BindingsScreen } from "./BindingsScreen";
