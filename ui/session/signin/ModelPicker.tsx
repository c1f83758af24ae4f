import { useEffect, useId, useRef, useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { useEscapeKey } from "../../platform/kit";
import type { AdapterDescriptor } from "../../platform/router/registry";
import { SessionIcon } from "../icons";
import { filterModels } from "./filterModels";

export interface ModelPickerProps {
  rows: readonly AdapterDescriptor[];
  chosenId: string | null;
  onChoose: (id: string) => void;
  onClose: () => void;
}

/** The modal list of every model the console knows, with a search over vendor, model and id. */
export function ModelPicker({ rows, chosenId, onChoose, onClose }: ModelPickerProps) {
  const { t } = useLanguage();
  const titleId = useId();
  const [search, setSearch] = useState("");
  const searchRef = useRef<HTMLInputElement>(null);
  const shown = filterModels(rows, search);

  useEffect(() => {
    searchRef.current?.focus();
  }, []);
  useEscapeKey(onClose);

  const choose = (id: string) => {
    setSearch("");
    onChoose(id);
    onClose();
  };

  return (
    <div
      className="kit-dialog-backdrop"
      data-testid="model-picker-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div className="kit-dialog session-picker" role="dialog" aria-modal="true" aria-labelledby={titleId} data-testid="model-picker">
        <header className="kit-dialog-header">
          <div>
            <h2 id={titleId} className="kit-dialog-title">
              {t("pick_router_model")}
            </h2>
            <p className="session-muted">{t("pick_router_model_hint")}</p>
          </div>
          <button type="button" className="kit-icon-button" aria-label={t("close")} title={t("close")} onClick={onClose}>
            ✕
          </button>
        </header>
        <div className="kit-dialog-body">
          <div className="session-picker-search">
            <SessionIcon name="search" size={16} />
            <input
              ref={searchRef}
              className="kit-input session-input"
              data-testid="model-search"
              placeholder={t("change_model")}
              spellCheck={false}
              value={search}
              onChange={(event) => setSearch(event.target.value)}
            />
            {search !== "" && (
              <button type="button" className="kit-icon-button" aria-label={t("clear_search")} title={t("clear_search")} onClick={() => setSearch("")}>
                ✕
              </button>
            )}
          </div>
          {shown.length === 0 ? (
            <p className="session-muted" data-testid="model-no-match">
              {t("no_match_filter")}
            </p>
          ) : (
            <ul className="session-picker-list" role="listbox" aria-labelledby={titleId}>
              {shown.map((row) => {
                const chosen = row.id === chosenId;
                return (
                  <li key={row.id} role="option" aria-selected={chosen}>
                    <button type="button" className="session-picker-row" data-testid="model-option" data-model-id={row.id} onClick={() => choose(row.id)}>
                      <span className="session-picker-check">{chosen && <SessionIcon name="check" size={16} />}</span>
                      <strong>{row.vendor}</strong>
                      <span>{row.shortName || row.model}</span>
                    </button>
                  </li>
                );
              })}
            </ul>
          )}
        </div>
      </div>
    </div>
  );
}
