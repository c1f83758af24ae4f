// Link handling of the desktop shell: links meant for a new window open in the system's browser or
// mail program, never inside the console's own window.
(function () {
  var outside = /^(https?:|mailto:|tel:)/i;
  document.addEventListener(
    "click",
    function (event) {
      // The desktop window's own link handling runs first and has then already opened the link.
      if (event.defaultPrevented) return;
      var target = event.target;
      var anchor = target && target.closest ? target.closest("a") : null;
      if (!anchor || anchor.target !== "_blank") return;
      var href = anchor.href || "";
      if (!outside.test(href)) return;
      event.preventDefault();
      var token = window.sessionStorage.getItem("quorvel:channel-token") || "";
      fetch("/invoke/" + encodeURIComponent("plugin:shell|open"), {
        method: "POST",
        headers: { "content-type": "application/json", "x-quorvel-token": token },
        body: JSON.stringify({ path: href }),
      });
    },
    true,
  );
})();
