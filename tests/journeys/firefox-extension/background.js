// Sends a link as a toolbar button would, and then a second one that tells how the first was answered.
const send = (url, source) =>
  browser.runtime.sendNativeMessage("app.tarvelin.nadrix", {action: "nadrixApp", url, source, browser: "Firefox"});

send("https://a.example/%7e?a=1&b=%26#c", "toolbar").then((reply) =>
  send(`https://reply.example/${reply.success}`, "link"));
