// SPDX-License-Identifier: MIT
// The demo's ports: checks each loopback port a configuration names and writes a copy of it in which
// every busy one is replaced by a free one, so the demo can run beside anything that holds a port.
//   node scripts/demo-ports.js IN.json OUT.json
// Says on standard error which port was busy and what took its place.
'use strict';
const fs = require('fs');
const net = require('net');

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  process.stderr.write('usage: demo-ports.js IN.json OUT.json\n');
  process.exit(2);
}
const config = JSON.parse(fs.readFileSync(input, 'utf8'));

// Every address of the configuration with a loopback host: [section, key].
const urls = [['webService', 'url'], ['storage', 'endpoint'], ['storage', 'publicEndpoint'],
  ['storage', 'regionalPublicEndpoint'], ['push', 'restHost'], ['payment', 'host']];
const loopback = (host) => host === '127.0.0.1' || host === 'localhost';
// The shops' order boards listen on HOST:PORT addresses: board.listen and each of board.listenByShop.
const boardAddresses = () => {
  const board = config.board || {};
  const found = [];
  if (typeof board.listen === 'string') found.push([board, 'listen']);
  for (const id of Object.keys(board.listenByShop || {})) found.push([board.listenByShop, id]);
  return found.map(([holder, key]) => {
    const [, host, port] = /^(.*):(\d+)$/.exec(holder[key]) || [];
    return {holder, key, host, port: Number(port)};
  }).filter((a) => a.host && loopback(a.host));
};
const urlPort = (u) => Number(u.port || (u.protocol === 'https:' ? 443 : 80));

function listen(port) {
  return new Promise((resolve) => {
    const server = net.createServer();
    server.once('error', () => resolve(null));
    server.listen({ port, host: '127.0.0.1', exclusive: true }, () => resolve(server));
  });
}

async function main() {
  const ports = new Set();
  for (const [section, key] of urls) {
    const u = new URL(config[section][key]);
    if (loopback(u.hostname)) ports.add(urlPort(u));
  }
  if (config.probe && loopback(config.probe.host)) ports.add(config.probe.port || 80);
  for (const address of boardAddresses()) ports.add(address.port);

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

  for (const [section, key] of urls) {
    const u = new URL(config[section][key]);
    if (loopback(u.hostname) && replaced.has(urlPort(u))) {
      u.port = String(replaced.get(urlPort(u)));
      config[section][key] = u.toString().replace(/\/$/, '');
    }
  }
  if (config.probe && loopback(config.probe.host) && replaced.has(config.probe.port || 80))
    config.probe.port = replaced.get(config.probe.port || 80);
  for (const address of boardAddresses()) {
    if (replaced.has(address.port)) address.holder[address.key] = `${address.host}:${replaced.get(address.port)}`;
  }
  fs.writeFileSync(output, JSON.stringify(config, null, 4) + '\n');
}

main().catch((error) => {
  process.stderr.write(`demo-ports: ${error.message}\n`);
  process.exit(1);
});
