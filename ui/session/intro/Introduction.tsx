import { useState, type ReactNode } from "react";

import { useLanguage } from "../../platform/i18n";
import { LanguageSwitch, type IconName } from "../../platform/kit";
import { systemTagKey } from "./systemTag";
import { markOnboarded, saveAdvancedMode, saveIsp, type IspId } from "../../platform/storage";
import { SessionIcon } from "../icons";
import { ISP_LIST, type InternetProvider } from "./providers";

type Mode = "simple" | "advanced";

const STEP_COUNT = 5;

interface Tag {
  text: string;
  highlighted?: boolean;
  value?: boolean;
}

function Tags({ tags }: { tags: Tag[] }) {
  return (
    <ul className="session-tags">
      {tags.map((tag) => (
        <li key={tag.text} className={tag.highlighted ? "session-tag session-tag-highlight" : "session-tag"}>
          {tag.value ? <span className="ltr-value">{tag.text}</span> : tag.text}
        </li>
      ))}
    </ul>
  );
}

function FeatureStep({ icon, title, body, tags }: { icon: IconName; title: string; body: string; tags: Tag[] }) {
  return (
    <>
      <span className="session-logo" aria-hidden="true">
        <SessionIcon name={icon} size={28} />
      </span>
      <h1>{title}</h1>
      <p className="session-muted">{body}</p>
      <Tags tags={tags} />
    </>
  );
}

function ProviderLogo({ provider }: { provider: InternetProvider }) {
  const [broken, setBroken] = useState(false);
  if (provider.logo === null || broken) return <SessionIcon name="globe" size={28} />;
  return <img src={provider.logo} alt="" width={36} height={36} onError={() => setBroken(true)} />;
}

function Choice({ chosen, onChoose, testId, children }: { chosen: boolean; onChoose: () => void; testId: string; children: ReactNode }) {
  return (
    <button
      type="button"
      className={chosen ? "session-choice session-choice-chosen" : "session-choice"}
      aria-pressed={chosen}
      data-testid={testId}
      onClick={onChoose}
    >
      {children}
    </button>
  );
}

/**
 * The first-run introduction. "Get started" stores the mode, the provider when one was chosen and
 * the completed introduction; "Skip intro" stores only the latter.
 */
export function Introduction({ onDone }: { onDone: () => void }) {
  const { t, tIsolated, language } = useLanguage();
  const [step, setStep] = useState(1);
  const [isp, setIsp] = useState<IspId | null>(null);
  const [mode, setMode] = useState<Mode | null>(null);
  const last = step === STEP_COUNT;

  const finish = () => {
    markOnboarded();
    onDone();
  };

  const getStarted = () => {
    if (mode === null) return;
    saveAdvancedMode(mode === "advanced");
    if (isp !== null) saveIsp(isp);
    finish();
  };

  const content = (() => {
    switch (step) {
      case 1:
        return (
          <FeatureStep
            icon="wifi"
            title={t("onboard_1_title")}
            body={t("onboard_1_body")}
            tags={[
              { text: t("onboard_tag_wifi") },
              { text: t("onboard_tag_devices") },
              { text: t("onboard_tag_dns") },
              { text: t("onboard_tag_parental"), highlighted: true },
              { text: t("onboard_tag_firewall") },
            ]}
          />
        );
      case 2:
        return (
          <FeatureStep
            icon="router"
            title={t("onboard_2_title")}
            body={t("onboard_2_body")}
            tags={[{ text: "192.168.1.1", value: true }, { text: t("detect"), highlighted: true }]}
          />
        );
      case 3:
        return (
          <FeatureStep
            icon="lock"
            title={t("onboard_3_title")}
            body={t("onboard_3_body")}
            tags={[{ text: t("onboard_tag_keychain") }, { text: t(systemTagKey()), highlighted: true }]}
          />
        );
      case 4:
        return (
          <>
            <h1>{t("onboard_isp_title")}</h1>
            <p className="session-muted">{t("onboard_isp_body")}</p>
            <div className="session-choice-grid">
              {ISP_LIST.map((provider) => (
                <Choice key={provider.id} chosen={isp === provider.id} onChoose={() => setIsp(provider.id)} testId={`onboard-isp-${provider.id}`}>
                  <span className="session-provider-logo" style={{ color: provider.colour }}>
                    <ProviderLogo provider={provider} />
                  </span>
                  <span>{language === "ar" ? provider.name.ar : provider.name.en}</span>
                </Choice>
              ))}
            </div>
            <p className="session-footnote">{t("onboard_isp_footnote")}</p>
          </>
        );
      default:
        return (
          <>
            <h1>{t("onboard_mode_title")}</h1>
            <p className="session-muted">{t("onboard_mode_body")}</p>
            <div className="session-mode-cards">
              {(["simple", "advanced"] as const).map((card) => (
                <Choice key={card} chosen={mode === card} onChoose={() => setMode(card)} testId={`onboard-mode-${card}`}>
                  <strong>{t(`onboard_mode_${card}_title`)}</strong>
                  <span className="session-muted">{t(`onboard_mode_${card}_desc`)}</span>
                  <span className="session-tag">{t(`onboard_mode_${card}_tag`)}</span>
                </Choice>
              ))}
            </div>
            <p className="session-footnote">{t("onboard_mode_footnote")}</p>
          </>
        );
    }
  })();

  return (
    <main className="session-screen" data-testid="session-screen" data-screen="introduction" data-step={step}>
      <div className="session-card session-intro">
        <div className="session-intro-top">
          <span className="session-muted" data-testid="onboard-step">
            {tIsolated("onboard_step_of", { n: step, total: STEP_COUNT })}
          </span>
          <LanguageSwitch />
          <button type="button" className="kit-button" data-testid="onboard-skip" onClick={finish}>
            {t("onboard_skip")}
          </button>
        </div>
        <div className="session-intro-body session-centered">{content}</div>
        <ol className="session-dots" aria-hidden="true">
          {Array.from({ length: STEP_COUNT }, (_, i) => (
            <li key={i} className={i + 1 === step ? "session-dot session-dot-current" : "session-dot"} />
          ))}
        </ol>
        <div className="session-actions">
          <button type="button" className="kit-button" data-testid="onboard-back" disabled={step === 1} onClick={() => setStep((s) => s - 1)}>
            {t("back")}
          </button>
          {last ? (
            <button type="button" className="kit-button kit-button-primary" data-testid="onboard-next" disabled={mode === null} onClick={getStarted}>
              {t("onboard_get_started")}
            </button>
          ) : (
            <button type="button" className="kit-button kit-button-primary" data-testid="onboard-next" onClick={() => setStep((s) => s + 1)}>
              {t("next")}
            </button>
          )}
        </div>
      </div>
    </main>
  );
}
