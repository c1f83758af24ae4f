// The session screens' icons: the shared line icons in the session stylesheet's class, drawn the
// sign-in way.
import { Icon, type IconName } from "../platform/kit";

export function SessionIcon({ name, size = 18, spin = false }: { name: IconName; size?: number; spin?: boolean }) {
  return <Icon name={name} size={size} spin={spin} look="signIn" className="session-icon" />;
}
