// Errors reach the screens as objects whose `name` is their class name (adapter errors cross the
// command channel as plain records), so screens and the kit branch on the name, not on instanceof.

export function errorName(error: unknown): string | undefined {
  if (typeof error === "object" && error !== null && "name" in error) {
    const name = (error as { name: unknown }).name;
    return typeof name === "string" ? name : undefined;
  }
  return undefined;
}

export function errorMessage(error: unknown): string {
  if (typeof error === "object" && error !== null && "message" in error) {
    const message = (error as { message: unknown }).message;
    if (message !== undefined && message !== null) return String(message);
  }
  return String(error);
}

export const CAPABILITY_NOT_SUPPORTED = "CapabilityNotSupportedException";
