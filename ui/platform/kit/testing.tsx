// Test harness: the kit's providers around a tree, with the real dictionaries in a given language.

import { QueryClientProvider, type QueryClient } from "@tanstack/react-query";
import { render } from "@testing-library/react";
import type { ReactElement, ReactNode } from "react";

import { dictionaries } from "../i18n/areas";
import { startLocalisation } from "../i18n/translator";
import type { Language } from "../i18n/language";
import { NoticeCenter } from "./notices";
import { createQueryCache } from "./queryCache";

export function startTestLanguage(language: Language = "en"): void {
  startLocalisation({ dictionaries, systemLanguage: language });
}

export function renderWithKit(ui: ReactElement, client: QueryClient = createQueryCache()) {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>
      <NoticeCenter>{children}</NoticeCenter>
    </QueryClientProvider>
  );
  return { ...render(ui, { wrapper }), client };
}

/** An error shaped like the ones adapters raise: recognised by its name. */
export function adapterError(name: string, message: string): Error {
  const error = new Error(message);
  error.name = name;
  return error;
}

export function setWindowWidth(width: number): void {
  Object.defineProperty(window, "innerWidth", { configurable: true, writable: true, value: width });
  window.dispatchEvent(new Event("resize"));
}
