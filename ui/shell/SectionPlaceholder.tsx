import { useLanguage } from "../platform/i18n";
import type { SectionId } from "./sections";

/** Stands in for a section whose screen this build does not have: says so, and names it. */
export function SectionPlaceholder({ section }: { section: SectionId }) {
  const { t } = useLanguage();
  return (
    <section className="shell-placeholder" data-testid="section-placeholder" data-section={section}>
      <h2>{t(`section_${section}`)}</h2>
      <p>{t("section_placeholder_body")}</p>
    </section>
  );
}
