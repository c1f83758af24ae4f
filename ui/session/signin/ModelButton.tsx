import { useLanguage } from "../../platform/i18n";
import type { IconName } from "../../platform/kit";
import type { AdapterDescriptor } from "../../platform/router/registry";
import type { DetectStatus } from "../flow/sessionFlow";
import { SessionIcon } from "../icons";
import "./ModelButton.css";

/** The button's text: detection first, then the chosen model, then what the user should do. */
export function modelButtonText(t: (key: string) => string, detectStatus: DetectStatus, modelChoice: AdapterDescriptor | null): string {
  if (detectStatus === "detecting") return t("detecting_model");
  if (modelChoice) return `${modelChoice.vendor} ${modelChoice.shortName || modelChoice.model}`;
  if (detectStatus === "unreachable") return t("pick_router_model");
  return t("model_unknown");
}

/** Icon and tone follow the detection alone, whatever is chosen. */
function look(detectStatus: DetectStatus): { icon: IconName; tone: "neutral" | "success" | "warning" } {
  switch (detectStatus) {
    case "detecting":
      return { icon: "refresh", tone: "neutral" };
    case "detected":
      return { icon: "check", tone: "success" };
    case "unreachable":
      return { icon: "router", tone: "neutral" };
    default:
      return { icon: "alert", tone: "warning" };
  }
}

export interface ModelButtonProps {
  detectStatus: DetectStatus;
  modelChoice: AdapterDescriptor | null;
  onOpen: () => void;
}

export function ModelButton({ detectStatus, modelChoice, onOpen }: ModelButtonProps) {
  const { t } = useLanguage();
  const { icon, tone } = look(detectStatus);
  return (
    <button
      type="button"
      className={`session-model-button kit-tone-${tone}`}
      data-testid="model-button"
      data-status={detectStatus}
      data-tone={tone}
      aria-haspopup="dialog"
      onClick={onOpen}
    >
      <SessionIcon name={icon} spin={detectStatus === "detecting"} />
      <span>{modelButtonText(t, detectStatus, modelChoice)}</span>
    </button>
  );
}
