// The router's own time-zone list: its zone index and the label its pages show, in the order the
// selector offers them (west to east). The indexes are the router's, not an order of ours, which is
// why they jump about; every index from 0 to 82 appears once.

export interface TimeZone {
  index: number;
  label: string;
}

const ZONES: ReadonlyArray<readonly [number, string]> = [
  [1, "(GMT-11:00) Midway Island, Samoa"],
  [2, "(GMT-10:00) Hawaii"],
  [3, "(GMT-09:00) Anchorage, Alaska"],
  [4, "(GMT-08:00) Pacific Time (US, Canada), Tijuana"],
  [33, "(GMT-07:00) Chihuahau, Mazatlan"],
  [32, "(GMT-07:00) Mountain Standard Time (US, Canada)"],
  [5, "(GMT-07:00) Arizona, Mountain Time (US)"],
  [35, "(GMT-06:00) Guadalajara, Mexico City, Monterrey"],
  [34, "(GMT-06:00) Central Time (US, Canada)"],
  [6, "(GMT-06:00) Central America, Central Canada"],
  [72, "(GMT-05:00) Quito"],
  [73, "(GMT-05:00) Lima"],
  [36, "(GMT-05:00) Bogota"],
  [7, "(GMT-05:00) Eastern Time (US, Canada), Indiana"],
  [74, "(GMT-04:00) La Paz"],
  [37, "(GMT-04:00) Caracas"],
  [76, "(GMT-04:00) Georgetown"],
  [38, "(GMT-04:00) Santiago"],
  [8, "(GMT-04:00) Atlantic Time (Canada)"],
  [9, "(GMT-03:30) Newfoundland"],
  [39, "(GMT-03:00) Buenos Aires"],
  [10, "(GMT-03:00) Brasilia"],
  [40, "(GMT-03:00) Greenland"],
  [11, "(GMT-02:00) Mid-Atlantic"],
  [12, "(GMT-01:00) Azores"],
  [41, "(GMT-01:00) Cape Verde Islands"],
  [61, "(GMT) Monrovia"],
  [77, "(GMT) Edinburgh,London"],
  [13, "(GMT) Casablanca"],
  [42, "(GMT) Greenwich Mean Time: Dublin"],
  [43, "(GMT+01:00) Belgrade, Bratislava, Budapest, Ljubljana"],
  [45, "(GMT+01:00) W. Central Africa"],
  [44, "(GMT+01:00) Sarajevo, Skopje, Warsaw, Zagreb"],
  [14, "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"],
  [46, "(GMT+01:00) Brussel, Copenhagen, Madrid, Paris"],
  [62, "(GMT+02:00) Jerusalem"],
  [48, "(GMT+02:00) Helsinki, Kiev, Riga, Sofia, Tallinn, Vilnius, Athens, Bucharest"],
  [47, "(GMT+02:00) Harare"],
  [78, "(GMT+02:00) Pretoria"],
  [82, "(GMT+02:00) Cairo"],
  [15, "(GMT+03:00) Baghdad"],
  [50, "(GMT+03:00) Kuwait, Riyadh"],
  [49, "(GMT+03:00) Minsk"],
  [63, "(GMT+03:00) Istanbul"],
  [51, "(GMT+03:00) Moscow, Volgograd"],
  [75, "(GMT+03:00) St.Petersburg"],
  [16, "(GMT+03:30) Tehran"],
  [52, "(GMT+04:00) Baku"],
  [17, "(GMT+04:00) Abu Dhabi, Muscat, Tbilisi"],
  [64, "(GMT+04:00) Yerevan"],
  [18, "(GMT+04:30) Kabul"],
  [53, "(GMT+05:00) Islamabad, Karachi"],
  [79, "(GMT+05:00) Tashkent"],
  [20, "(GMT+05:30) Calcutta, Mumbai, New Delhi, Madras, Sri Jayawardenepura"],
  [21, "(GMT+05:45) Kathmandu"],
  [19, "(GMT+06:00) Ekaterinburg"],
  [22, "(GMT+06:00) Almaty"],
  [54, "(GMT+06:00) Astana"],
  [80, "(GMT+06:00) Dhaka"],
  [23, "(GMT+06:30) Rangoon"],
  [24, "(GMT+07:00) Bangkok, Hanoi"],
  [65, "(GMT+07:00) Novosibirsk"],
  [55, "(GMT+07:00) Krasnoyarsk"],
  [66, "(GMT+07:00) Jakarta"],
  [67, "(GMT+08:00) Irkutsk"],
  [25, "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi"],
  [68, "(GMT+09:00) Seoul"],
  [26, "(GMT+09:00) Osaka, Sapporo, Tokyo"],
  [56, "(GMT+09:00) Yakutsk"],
  [27, "(GMT+09:30) Darwin"],
  [57, "(GMT+09:30) Adelaide"],
  [58, "(GMT+10:00) Canberra, Melbourne, Sydney, Hobart"],
  [70, "(GMT+10:00) Guam"],
  [28, "(GMT+10:00) Brisbane"],
  [69, "(GMT+10:00) Port Moresby"],
  [59, "(GMT+10:00) Vladivostok"],
  [29, "(GMT+11:00) Magadan, Solamon"],
  [71, "(GMT+11:00) New Caledonia"],
  [30, "(GMT+12:00) Auckland, Wellington"],
  [60, "(GMT+12:00) Fiji"],
  [81, "(GMT+12:00) Marshall Is."],
  [0, "(GMT+12:00) Kwajalein"],
  [31, "(GMT+13:00) Nukualofa"],
];

export const TIME_ZONES: readonly TimeZone[] = ZONES.map(([index, label]) => ({ index, label }));

const BY_INDEX = new Map(TIME_ZONES.map((zone) => [zone.index, zone]));

/** The zone the router means by an index, or null for an index the table lacks. */
export function zoneByIndex(index: number): TimeZone | null {
  return BY_INDEX.get(index) ?? null;
}
