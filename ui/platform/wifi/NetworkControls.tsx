// The controls of one network that the networks screen and the overview's Wi-Fi card share.

import { useLanguage } from "../i18n";
import type { WifiNetwork } from "../router";
import type { WifiDialogKind } from "./dialogs/WifiDialogs";
import { useCopy } from "./useCopy";

/** "Copy": puts the network's password on the clipboard. */
export function CopyPasswordButton({ network, testId }: { network: WifiNetwork; testId: string }) {
  const { t } = useLanguage();
  const copy = useCopy();
  return (
    <button type="button" className="kit-button" data-testid={testId} onClick={() => void copy(network.password, t("password_copied"))}>
      {t("copy")}
    </button>
  );
}

const DIALOG_TEXT: Readonly<Record<WifiDialogKind, string>> = { qr: "qr", rename: "rename", password: "pwd" };

const WIFI_SCREEN_TEST_IDS: Readonly<Record<WifiDialogKind, string>> = {
  qr: "wifi-qr-button",
  rename: "wifi-rename-button",
  password: "wifi-pwd-button",
};

export interface DialogButtonsProps {
  network: WifiNetwork;
  /** The buttons, in the order shown. */
  kinds: readonly WifiDialogKind[];
  onOpen: (kind: WifiDialogKind, network: WifiNetwork) => void;
  testIds?: Readonly<Record<WifiDialogKind, string>>;
}

/** The buttons that open the Wi-Fi dialogs (join code, new name, new password) for one network. */
export function DialogButtons({ network, kinds, onOpen, testIds = WIFI_SCREEN_TEST_IDS }: DialogButtonsProps) {
  const { t } = useLanguage();
  return kinds.map((kind) => (
    <button key={kind} type="button" className="kit-button" data-testid={testIds[kind]} onClick={() => onOpen(kind, network)}>
      {t(DIALOG_TEXT[kind])}
    </button>
  ));
}
