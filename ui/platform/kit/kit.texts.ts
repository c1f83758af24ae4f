// Texts of the screen kit: load panel, form dialog, health banner, refresh-all, ages, explainers.
import type { AreaTexts } from "../i18n/dictionary";

export const texts: AreaTexts = {
  en: {
    language_label: "Language",
    saved: "Saved",
    load_failed: "Couldn't load.",
    saving: "Saving…",
    not_supported: "Not supported on this firmware",
    action_failed: "Action failed",
    err_kind_not_local: "This computer is not on the router's local network.",
    err_kind_wrong_model: "The router at this address is not the model chosen.",
    err_kind_unreachable: "The router did not answer. Check that this computer is still on its network.",
    err_kind_auth_failed: "Signing in to the router failed.",
    err_kind_invalid_credentials: "The router refused the user name or password.",
    err_kind_locked: "The router refused the user name or password and is locked for {{seconds}} s.",
    err_kind_signed_out: "The router session has ended. Sign in again.",
    err_kind_not_supported: "This router's firmware does not offer this feature.",
    err_kind_not_implemented: "Quorvel recognises this router but cannot manage it yet.",
    err_kind_invalid_value: "One of the values is not accepted by this router. Nothing was sent.",
    err_kind_not_found: "The router no longer has this item. Refresh and try again.",
    err_kind_duplicate: "The router already has this item.",
    err_kind_refused: "The router refused the request.",
    err_kind_refused_code: "The router refused the request (its code: {{code}}).",
    err_kind_unreadable: "The router's answer could not be read.",
    err_kind_cipher_mismatch:
      "The router could not decrypt the value sent: its firmware key likely differs from the one Quorvel uses. Set QUORVEL_H188A_PUBKEY_FILE to the router's public key file and start Quorvel again.",
    err_kind_failed: "The router could not complete the request.",
    err_bridge_network: "Quorvel could not reach the router over the network.",
    err_bridge_timeout: "The router took too long to answer.",
    err_bridge_tls: "The router's secure connection could not be set up.",
    err_bridge_other: "Quorvel could not carry out the request on this computer.",
    health_offline_title: "This device is offline.",
    health_offline_hint: "Reconnect WiFi / Ethernet to resume.",
    health_router_title: "Router not responding.",
    health_router_body: "Heartbeat has failed {{n}}× in a row. Could be a reboot, cable, or wrong network.",
    health_retry: "Retry now",
    refreshing: "Refreshing…",
    refresh_all_panels: "Re-pull every cached query",
    just_now: "just now",
    updated_ago: "Updated {{rel}} ago",
    updated_just_now: "Updated just now",

    explainer_dsl:
      "Status of your internet line itself — speeds your router can sync at, signal-to-noise margin, line stability. Useful when troubleshooting slow connections with your ISP.",
    explainer_wlanAdvanced:
      "Channel + bandwidth + transmit-power for your WiFi radios. Change these if your WiFi is slow or conflicting with neighbors' networks. Wrong settings can break WiFi temporarily.",
    explainer_wps:
      "WPS lets you pair a new device with your WiFi by pressing a button on the router (no password typing). Convenient but less secure — leave off if you don't actively use it.",
    explainer_mac:
      "Block or allow specific devices by their hardware (MAC) address. Useful for keeping unknown devices off your WiFi.",
    explainer_dns:
      "Which DNS server your router uses to translate website names to IP addresses. Default is your ISP's. Switch to 1.1.1.1 or 8.8.8.8 for privacy or speed.",
    explainer_upnp:
      "Auto-opens router ports when apps like games or video calls request them. Convenient but can hide what's exposed to the internet. Turn off if you prefer to set port-forwards manually.",
    explainer_ipv6:
      "Enables the modern IPv6 network protocol. Most home users can leave this on (or off) without noticing.",
    explainer_idleTimeout:
      "How long the router admin page keeps you logged in without activity before requiring re-login.",
    explainer_portforward:
      "Lets specific incoming connections from the internet reach a chosen device on your network — usually for hosting a game server, security camera, or self-hosted app. Don't open ports you don't recognize.",
    explainer_dmz:
      "Exposes one device on your network fully to the internet (no firewall protection). Only use if a specific app explicitly requires it. Risky for general use.",
    explainer_lan:
      "Your home network's local IP range and DHCP server settings — what IP your devices get when they connect.",
    explainer_bindings:
      "Reserve a specific local IP for a specific device by MAC address — so your printer or NAS always gets the same address.",
    explainer_firmware:
      "Router software info + (if supported) over-the-air updates. Manufacturer security patches show up here.",
    explainer_sntp:
      "Where the router gets the current time from. Affects log timestamps and any time-based rules like parental schedules.",
    explainer_diag:
      "Built-in network tools: ping a host, traceroute a route. Useful when troubleshooting which leg of a slow connection is the culprit.",
  },
  ar: {
    language_label: "اللغة",
    saved: "تم الحفظ",
    load_failed: "تعذّر التحميل.",
    saving: "جارٍ الحفظ…",
    not_supported: "غير مدعوم في هذا الإصدار من البرنامج الثابت",
    action_failed: "فشل الإجراء",
    err_kind_not_local: "هذا الكمبيوتر ليس على الشبكة المحلية للراوتر.",
    err_kind_wrong_model: "الراوتر الموجود على هذا العنوان ليس الطراز الذي اخترته.",
    err_kind_unreachable: "لم يستجب الراوتر. تأكد أن هذا الكمبيوتر ما زال متصلًا بشبكته.",
    err_kind_auth_failed: "تعذّر تسجيل الدخول إلى الراوتر.",
    err_kind_invalid_credentials: "رفض الراوتر اسم المستخدم أو كلمة المرور.",
    err_kind_locked: "رفض الراوتر اسم المستخدم أو كلمة المرور، وهو مقفل لمدة {{seconds}} ث.",
    err_kind_signed_out: "انتهت جلسة الراوتر. سجّل الدخول من جديد.",
    err_kind_not_supported: "البرنامج الثابت لهذا الراوتر لا يوفّر هذه الميزة.",
    err_kind_not_implemented: "يتعرّف Quorvel على هذا الراوتر لكنه لا يستطيع إدارته بعد.",
    err_kind_invalid_value: "إحدى القيم غير مقبولة لدى هذا الراوتر. لم يُرسَل شيء.",
    err_kind_not_found: "هذا العنصر لم يعد موجودًا على الراوتر. حدّث الصفحة وحاول مجددًا.",
    err_kind_duplicate: "هذا العنصر موجود مسبقًا على الراوتر.",
    err_kind_refused: "رفض الراوتر الطلب.",
    err_kind_refused_code: "رفض الراوتر الطلب (رمزه: {{code}}).",
    err_kind_unreadable: "تعذّرت قراءة ردّ الراوتر.",
    err_kind_cipher_mismatch:
      "لم يستطع الراوتر فك تشفير القيمة المرسلة: على الأرجح يختلف مفتاح برنامجه الثابت عن المفتاح الذي يستخدمه Quorvel. اضبط QUORVEL_H188A_PUBKEY_FILE على ملف المفتاح العام للراوتر ثم شغّل Quorvel من جديد.",
    err_kind_failed: "تعذّر على الراوتر إتمام الطلب.",
    err_bridge_network: "تعذّر على Quorvel الوصول إلى الراوتر عبر الشبكة.",
    err_bridge_timeout: "استغرق الراوتر وقتًا طويلًا في الرد.",
    err_bridge_tls: "تعذّر إنشاء الاتصال الآمن بالراوتر.",
    err_bridge_other: "تعذّر على Quorvel تنفيذ الطلب على هذا الكمبيوتر.",
    health_offline_title: "هذا الجهاز غير متصل بالشبكة.",
    health_offline_hint: "أعد الاتصال بشبكة WiFi أو إيثرنت للمتابعة.",
    health_router_title: "الراوتر لا يستجيب.",
    health_router_body: "فشل فحص الاتصال {{n}}× على التوالي. قد يكون السبب إعادة تشغيل أو الكابل أو شبكة خاطئة.",
    health_retry: "أعد المحاولة الآن",
    refreshing: "جارٍ التحديث…",
    refresh_all_panels: "أعد جلب كل البيانات المخزّنة مؤقتًا",
    just_now: "الآن",
    updated_ago: "آخر تحديث منذ {{rel}}",
    updated_just_now: "آخر تحديث الآن",

    explainer_dsl:
      "حالة خط الإنترنت نفسه — السرعات التي يمكن للراوتر المزامنة عليها، وهامش الإشارة إلى الضوضاء، واستقرار الخط. مفيدة عند تتبّع بطء الاتصال مع مزوّد الخدمة.",
    explainer_wlanAdvanced:
      "القناة وعرض النطاق وقوة الإرسال لموجات WiFi. غيّرها إذا كانت شبكة WiFi بطيئة أو متداخلة مع شبكات الجيران. الإعدادات الخاطئة قد تعطّل WiFi مؤقتًا.",
    explainer_wps:
      "يتيح WPS إقران جهاز جديد بشبكة WiFi بضغطة زر على الراوتر (دون كتابة كلمة المرور). مريح لكنه أقل أمانًا — اتركه مطفأً إن لم تكن تستخدمه فعلًا.",
    explainer_mac: "احظر أجهزة معيّنة أو اسمح لها بحسب عنوانها المادي (MAC). مفيد لإبعاد الأجهزة المجهولة عن شبكة WiFi.",
    explainer_dns:
      "خادم DNS الذي يستخدمه الراوتر لتحويل أسماء المواقع إلى عناوين IP. الافتراضي هو خادم مزوّد الخدمة. استخدم 1.1.1.1 أو 8.8.8.8 للخصوصية أو السرعة.",
    explainer_upnp:
      "يفتح منافذ الراوتر تلقائيًا عندما تطلبها تطبيقات مثل الألعاب أو مكالمات الفيديو. مريح لكنه قد يخفي ما هو مكشوف على الإنترنت. أوقفه إن كنت تفضّل ضبط تحويل المنافذ يدويًا.",
    explainer_ipv6: "يفعّل بروتوكول الشبكة الحديث IPv6. يمكن لمعظم المستخدمين المنزليين تركه مفعّلًا (أو معطّلًا) دون أن يلاحظوا فرقًا.",
    explainer_idleTimeout: "المدة التي تبقيك فيها صفحة إدارة الراوتر مسجّلًا دون نشاط قبل أن تطلب تسجيل الدخول من جديد.",
    explainer_portforward:
      "يسمح لاتصالات واردة محددة من الإنترنت بالوصول إلى جهاز تختاره في شبكتك — عادةً لاستضافة خادم ألعاب أو كاميرا مراقبة أو تطبيق مستضاف ذاتيًا. لا تفتح منافذ لا تعرفها.",
    explainer_dmz:
      "يكشف جهازًا واحدًا في شبكتك للإنترنت بالكامل (دون حماية الجدار الناري). لا تستخدمه إلا إذا طلبه تطبيق معيّن صراحةً. خطر للاستخدام العام.",
    explainer_lan: "نطاق عناوين IP المحلية لشبكتك المنزلية وإعدادات خادم DHCP — أي عنوان IP تحصل عليه أجهزتك عند الاتصال.",
    explainer_bindings: "احجز عنوان IP محليًا لجهاز معيّن بحسب عنوان MAC — كي تحصل طابعتك أو جهاز NAS على العنوان نفسه دائمًا.",
    explainer_firmware: "معلومات برنامج الراوتر + التحديثات عبر الهواء (إن كانت مدعومة). تظهر هنا تصحيحات الأمان من الشركة المصنّعة.",
    explainer_sntp: "المصدر الذي يأخذ منه الراوتر الوقت الحالي. يؤثر في توقيت السجلات وفي أي قواعد مرتبطة بالوقت مثل جداول الرقابة الأبوية.",
    explainer_diag: "أدوات شبكة مدمجة: ping لمضيف و traceroute لمسار. مفيدة لمعرفة أي جزء من الاتصال البطيء هو السبب.",
  },
};
