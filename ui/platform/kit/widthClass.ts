import { useEffect, useState } from "react";

export type WidthClass = "narrow" | "wide";

export const NARROW_BELOW_PX = 768;

export function widthClassOf(width: number): WidthClass {
  return width < NARROW_BELOW_PX ? "narrow" : "wide";
}

/** The window's width class, re-chosen when the window is resized. */
export function useWidthClass(): WidthClass {
  const [widthClass, setWidthClass] = useState<WidthClass>(() => widthClassOf(window.innerWidth));
  useEffect(() => {
    const update = () => setWidthClass(widthClassOf(window.innerWidth));
    update();
    window.addEventListener("resize", update);
    return () => window.removeEventListener("resize", update);
  }, []);
  return widthClass;
}
