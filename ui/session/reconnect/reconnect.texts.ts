// Texts of the silent reconnect that keeps the saved password back from a router it does not
// recognise; shown on the sign-in screen.
import type { AreaTexts } from "../../platform/i18n";

export const texts: AreaTexts = {
  en: {
    reconnect_identity_title: "Saved password not sent",
    reconnect_identity_different:
      "This router isn't the one you signed in to before, so your saved password wasn't sent. Sign in to continue.",
    reconnect_identity_unconfirmed:
      "This router couldn't be recognised as the one you signed in to before, so your saved password wasn't sent. Sign in once to continue; next time it will be recognised.",
  },
  ar: {
    reconnect_identity_title: "لم تُرسَل كلمة المرور المحفوظة",
    reconnect_identity_different:
      "هذا الراوتر ليس الراوتر الذي سجّلت الدخول إليه من قبل، لذلك لم تُرسَل كلمة المرور المحفوظة. سجّل الدخول للمتابعة.",
    reconnect_identity_unconfirmed:
      "تعذّر التأكد من أن هذا الراوتر هو الذي سجّلت الدخول إليه من قبل، لذلك لم تُرسَل كلمة المرور المحفوظة. سجّل الدخول مرة واحدة للمتابعة، وفي المرة القادمة سيتم التعرّف عليه.",
  },
};
