// Size of the vendor table's chunk in the built interface: raw bytes, gzip (what a browser would
// fetch) and Brotli (how the executable embeds the interface); then how long loading it takes (the
// chunk decodes its table when first imported) and how many prefixes of each width it holds. Run
// after the interface build:
//   node bench/vendor/chunk-size.mjs [ui/dist]
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { performance } from "node:perf_hooks";
import { fileURLToPath, pathToFileURL } from "node:url";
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

// The chunk is a plain ES module with no imports of its own, so Node loads it as the page would.
// Processor time is printed beside the wall clock: on a machine shared with other builds the wall
// clock mostly measures the wait for a core.
const started = performance.now();
const startedCpu = process.cpuUsage();
const { default: table } = await import(pathToFileURL(join(assets, chunks[0])).href);
const milliseconds = performance.now() - started;
const cpu = process.cpuUsage(startedCpu);
const cpuMilliseconds = (cpu.user + cpu.system) / 1000;
const widths = { 6: 0, 7: 0, 9: 0 };
for (const prefix of Object.keys(table)) widths[prefix.length] = (widths[prefix.length] ?? 0) + 1;
console.log(
  `vendor chunk loaded and decoded in ${milliseconds.toFixed(1)} ms (${cpuMilliseconds.toFixed(1)} ms of processor): MA-L ${format(widths[6])}, ` +
    `MA-M ${format(widths[7])}, MA-S ${format(widths[9])} prefixes`,
);
