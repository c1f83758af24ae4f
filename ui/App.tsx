import { useEffect, useState } from "react";

import { sendCommand } from "./platform/bridge/channel";

type ChannelState = { status: "waiting" } | { status: "alive"; answer: string } | { status: "down"; reason: string };

export function App() {
  const [channel, setChannel] = useState<ChannelState>({ status: "waiting" });

  useEffect(() => {
    sendCommand("ping")
      .then((answer) => setChannel({ status: "alive", answer: String(answer) }))
      .catch((err: unknown) => setChannel({ status: "down", reason: err instanceof Error ? err.message : String(err) }));
  }, []);

  return (
    <main className="entry">
      <h1>Quorvel</h1>
      <p data-testid="channel-status" data-state={channel.status}>
        {channel.status === "alive" ? channel.answer : channel.status === "down" ? channel.reason : "…"}
      </p>
    </main>
  );
}
