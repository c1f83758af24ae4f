import type { IspId } from "../../platform/storage";

export interface InternetProvider {
  id: IspId;
  name: { en: string; ar: string };
  colour: string;
  /** Logo path under the embedded files, or null (a globe is drawn instead). */
  logo: string | null;
}

/** The internet providers the console knows, in the order they are offered. */
export const ISP_LIST: readonly InternetProvider[] = [
  { id: "we", name: { en: "WE", ar: "وي" }, colour: "#5b2a86", logo: "/isp/we.svg" },
  { id: "orange", name: { en: "Orange", ar: "أورنج" }, colour: "#ff7900", logo: "/isp/orange.svg" },
  { id: "vodafone", name: { en: "Vodafone", ar: "فودافون" }, colour: "#e60000", logo: "/isp/vodafone.svg" },
  { id: "etisalat", name: { en: "Etisalat", ar: "اتصالات" }, colour: "#000000", logo: "/isp/etisalat.svg" },
  { id: "other", name: { en: "Other", ar: "أخرى" }, colour: "#5e655f", logo: null },
];
