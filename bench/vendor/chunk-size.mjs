// Size of the vendor table's chunk in the built interface: raw bytes, gzip (what a browser would
// fetch) and Brotli (how the executable embeds the interface). Run after the interface build:
//   node bench/vendor/chunk-size.mjs [ui/dist]
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const dist = resolve(process.argv[2] ?? join(here, "../../ui/dist"));
const assets = join(dist, "assets");

// Vite names the chunk after the virtual module it comes from.
const chunks = readdirSync(assets).filter((name) => name.includes("oui-vendors") && name.endsWith(".js"));
if (chunks.length !== 1) {
  console.error(`chunk-size: expected one vendor chunk in ${assets}, found ${chunks.length}`);
  process.exit(1);
}

const bytes = readFileSync(join(assets, chunks[0]));
const gzip = gzipSync(bytes, { level: 9 }).length;
const brotli = brotliCompressSync(bytes, {
  params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
}).length;
const format = (n) => n.toLocaleString("en-US");
console.log(`vendor chunk ${chunks[0]}: ${format(bytes.length)} bytes, gzip ${format(gzip)}, brotli ${format(brotli)}`);
