// The `devices` section: every client the router reports, with local names, vendors and the
// per-device actions (rename, reserve address, parental rule, block).

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { devicesQuery, useAliasLookup, useVendorTable, type DeviceDescription } from "../../platform/devices";
import { ActionsMenu, LoadPanel, UpdatedAgo } from "../../platform/kit";
import type { SectionScreenProps } from "../../platform/sections";
import { DeviceList } from "./DeviceList";
import type { DeviceChip } from "./deviceList";
import { BlockDialog } from "./dialogs/BlockDialog";
import { ParentalDialog } from "./dialogs/ParentalDialog";
import { RenameDialog } from "./dialogs/RenameDialog";
import { ReserveDialog } from "./dialogs/ReserveDialog";
import "./devices.css";

type DialogKind = "rename" | "reserve" | "parental" | "block";

interface OpenMenu {
  key: string;
  description: DeviceDescription;
  anchor: HTMLElement;
}

export function DevicesScreen({ adapter }: Pick<SectionScreenProps, "adapter">) {
  const { t } = useLanguage();
  const read = useQuery(devicesQuery(adapter));
  const vendorsLoaded = useVendorTable();
  const aliasOf = useAliasLookup();
  const [search, setSearch] = useState("");
  const [chip, setChip] = useState<DeviceChip>("all");
  const [menu, setMenu] = useState<OpenMenu | null>(null);
  const [dialog, setDialog] = useState<{ kind: DialogKind; description: DeviceDescription } | null>(null);

  const open = (kind: DialogKind, description: DeviceDescription) => {
    setMenu(null);
    setDialog({ kind, description });
  };
  const closeDialog = () => setDialog(null);

  return (
    <section className="devices" data-testid="devices-screen">
      <header className="devices-header">
        <h2 className="devices-title">{t("section_devices")}</h2>
        <div className="devices-header-end">
          <UpdatedAgo updatedAt={read.dataUpdatedAt} />
        </div>
      </header>

      <LoadPanel read={read}>
        {(devices) => (
          <DeviceList
            devices={devices}
            aliasOf={aliasOf}
            vendorsLoaded={vendorsLoaded}
            search={search}
            onSearch={setSearch}
            chip={chip}
            onChip={setChip}
            onRename={(description) => open("rename", description)}
            openMenuKey={menu?.key ?? null}
            onActions={(key, description, anchor) =>
              // One menu at a time; its own button closes it again.
              setMenu((current) => (current?.key === key ? null : { key, description, anchor }))
            }
          />
        )}
      </LoadPanel>

      {menu && (
        <ActionsMenu
          anchor={menu.anchor}
          onClose={() => setMenu(null)}
          testId="device-actions-menu"
          items={[
            { id: "rename", label: t("device_rename"), onSelect: () => open("rename", menu.description) },
            { id: "reserve", label: t("device_reserve"), onSelect: () => open("reserve", menu.description) },
            { id: "parental", label: t("device_parental"), onSelect: () => open("parental", menu.description) },
            { id: "block", label: t("device_block"), danger: true, onSelect: () => open("block", menu.description) },
          ]}
        />
      )}

      {dialog?.kind === "rename" && <RenameDialog description={dialog.description} adapter={adapter} onClose={closeDialog} />}
      {dialog?.kind === "reserve" && <ReserveDialog description={dialog.description} adapter={adapter} onClose={closeDialog} />}
      {dialog?.kind === "parental" && <ParentalDialog description={dialog.description} adapter={adapter} onClose={closeDialog} />}
      {dialog?.kind === "block" && <BlockDialog description={dialog.description} adapter={adapter} onClose={closeDialog} />}
    </section>
  );
}
