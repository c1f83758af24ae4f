import { ChannelFailure, sendCommand, type SendOptions } from "./channel";

export type InvokeOptions = SendOptions;

/**
 * Runs one Host command. Resolves with its JSON value; rejects with the Host's error value as it
 * was serialised (a BridgeError record, or plain text from the system tools and the dispatcher),
 * or with the transport's own error when the channel could not be reached.
 */
export async function invoke<T = unknown>(
  command: string,
  args: Record<string, unknown> = {},
  options: InvokeOptions = {},
): Promise<T> {
  try {
    return (await sendCommand(command, args, options)) as T;
  } catch (e) {
    if (e instanceof ChannelFailure) throw e.error;
    throw e;
  }
}
