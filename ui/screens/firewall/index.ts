// The firewall sections: port forwarding, DMZ, UPnP, IPv6 and the MAC filter.
export { PortForwardScreen } from "./PortForwardScreen";
export { DmzScreen } from "./DmzScreen";
export { UpnpScreen, Ipv6Screen } from "./ToggleScreens";
export { MacFilterScreen } from "./MacFilterScreen";
