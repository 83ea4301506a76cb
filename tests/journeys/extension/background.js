// Sends a link as a toolbar button would, and then a second one that tells how the first was answered.
const send = (url, source) =>
  chrome.runtime.sendNativeMessage("app.tarvelin.nadrix", {action: "nadrixApp", url, source, tabInfo: {id: 7}});

chrome.runtime.onInstalled.addListener(async () => {
  const reply = await send("https://a.example/%7e?a=1&b=%26#c", "toolbar");
  await send(`https://reply.example/${reply.success}`, "link");
});
