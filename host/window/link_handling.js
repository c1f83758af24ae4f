// Links that leave the console (a router's help page, a mail address, a phone number) open in the
// system's own programs, never in the console's window. The page marks them target="_blank"; the
// click is cancelled here and the address handed to the Host, which opens it as shell open does.
(() => {
  const opensOutside = /^(https?:|mailto:|tel:)/i;
  document.addEventListener(
    'click',
    (event) => {
      if (event.defaultPrevented || event.button !== 0) return;
      const start = event.target instanceof Element ? event.target : null;
      const anchor = start && start.closest('a[href]');
      if (!anchor || anchor.target !== '_blank') return;
      // The address as written: a relative one stays inside the console even with "_blank".
      const address = (anchor.getAttribute('href') || '').trim();
      if (!opensOutside.test(address)) return;
      event.preventDefault();
      window.webkit.messageHandlers.quorvelOpenLink.postMessage(address);
    },
    true,
  );
})();
