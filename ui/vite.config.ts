import { defineConfig } from "vitest/config";

export default defineConfig({
  root: ".",
  base: "/",
  esbuild: { jsx: "automatic" },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    // The files are compressed into the executable; source maps would only add weight.
    sourcemap: false,
    rollupOptions: { input: "index.html" },
  },
  test: {
    environment: "jsdom",
    globals: true,
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "dist/**"],
  },
});
