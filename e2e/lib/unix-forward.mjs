// Runs inside a test's network namespace: relays connections made to a Unix socket file to a TCP
// address of the namespace. Socket files are reachable from every namespace, so the test runner,
// which stays in the machine's own namespace, can talk to the console's loopback channel inside.
//
//   node unix-forward.mjs SOCKET_PATH HOST PORT
//
// Prints "ready" once listening; ends when its standard input closes (the test runner is gone).
import { createConnection, createServer } from "node:net";

const [socketPath, host, port] = process.argv.slice(2);
if (!socketPath || !host || !port) {
  process.stderr.write("usage: unix-forward.mjs SOCKET_PATH HOST PORT\n");
  process.exit(2);
}

const server = createServer((client) => {
  const upstream = createConnection({ host, port: Number(port) });
  client.pipe(upstream).pipe(client);
  client.on("error", () => upstream.destroy());
  upstream.on("error", () => client.destroy());
});

server.listen(socketPath, () => process.stdout.write("ready\n"));
process.stdin.resume();
process.stdin.on("end", () => process.exit(0));
