// The PNG reader that ships with the QR library; the join-code test reads the picture back with it.
declare module "pngjs" {
  export const PNG: {
    sync: { read(buffer: Uint8Array): { width: number; height: number; data: Uint8Array } };
  };
}
