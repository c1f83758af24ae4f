// The `parental` section: the router's time rules per device.
export { ParentalScreen } from "./ParentalScreen";
