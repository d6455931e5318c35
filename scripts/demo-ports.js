// SPDX-License-Identifier: MIT
// The demo's ports: checks each loopback port its configuration files name and writes a copy of each
// in which every busy one is replaced by a free one, the same in every file, so the demo can run
// beside anything that holds a port and the app, the services and the shop's console still meet.
//   node scripts/demo-ports.js IN.json OUT.json [IN2.json OUT2.json ...]
// A port is named by a loopback address anywhere in a file ("http://127.0.0.1:8080", or
// "127.0.0.1:8093" for an address to listen on) and by the probe's "port". Says on standard error
// which port was busy and what took its place.
'use strict';
const fs = require('fs');
const net = require('net');

const args = process.argv.slice(2);
if (args.length === 0 || args.length % 2 !== 0) {
  process.stderr.write('usage: demo-ports.js IN.json OUT.json [IN2.json OUT2.json ...]\n');
  process.exit(2);
}
const files = [];
for (let i = 0; i < args.length; i += 2)
  files.push({ output: args[i + 1], config: JSON.parse(fs.readFileSync(args[i], 'utf8')) });

const loopback = (host) => host === '127.0.0.1' || host === 'localhost';
const urlPort = (u) => Number(u.port || (u.protocol === 'https:' ? 443 : 80));
const listenAddress = /^(127\.0\.0\.1|localhost):(\d+)$/;

// The port a text names, or null; and the same text naming another port.
function portOf(text) {
  const listen = listenAddress.exec(text);
  if (listen) return Number(listen[2]);
  if (!/^https?:\/\//.test(text)) return null;
  let u;
  try {
    u = new URL(text);
  } catch {
    return null;
  }
  return loopback(u.hostname) ? urlPort(u) : null;
}
function withPort(text, port) {
  const listen = listenAddress.exec(text);
  if (listen) return `${listen[1]}:${port}`;
  const u = new URL(text);
  u.port = String(port);
  return text.endsWith('/') ? u.toString() : u.toString().replace(/\/$/, '');
}

// Calls `visit(holder, key, value)` for every text of a JSON value.
function eachText(value, visit) {
  if (Array.isArray(value)) value.forEach((v, i) => (typeof v === 'string' ? visit(value, i, v) : eachText(v, visit)));
  else if (value && typeof value === 'object')
    for (const [k, v] of Object.entries(value)) typeof v === 'string' ? visit(value, k, v) : eachText(v, visit);
}

function listen(port) {
  return new Promise((resolve) => {
    const server = net.createServer();
    server.once('error', () => resolve(null));
    server.listen({ port, host: '127.0.0.1', exclusive: true }, () => resolve(server));
  });
}

async function main() {
  const ports = new Set();
  for (const { config } of files) {
    eachText(config, (_holder, _key, text) => {
      const port = portOf(text);
      if (port !== null) ports.add(port);
    });
    if (config.probe && loopback(config.probe.host)) ports.add(config.probe.port || 80);
  }

  // Every port that is free is held until all are chosen, so no replacement takes one the
  // configuration names and no two services get the same one.
  const held = [];
  const busy = [];
  for (const port of ports) {
    const server = await listen(port);
    if (server) held.push(server);
    else busy.push(port);
  }
  const replaced = new Map();
  for (const port of busy) {
    const free = await listen(0);
    held.push(free);
    replaced.set(port, free.address().port);
    process.stderr.write(`port ${port} is busy: the demo uses ${free.address().port} in its place\n`);
  }
  for (const server of held) server.close();

  for (const { config, output } of files) {
    eachText(config, (holder, key, text) => {
      const port = portOf(text);
      if (port !== null && replaced.has(port)) holder[key] = withPort(text, replaced.get(port));
    });
    if (config.probe && loopback(config.probe.host) && replaced.has(config.probe.port || 80))
      config.probe.port = replaced.get(config.probe.port || 80);
    fs.writeFileSync(output, JSON.stringify(config, null, 4) + '\n');
  }
}

main().catch((error) => {
  process.stderr.write(`demo-ports: ${error.message}\n`);
  process.exit(1);
});
