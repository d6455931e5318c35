// SPDX-License-Identifier: MIT
// An HTTP peer that answers every request with one canned status and body, to stand in for a web
// service or a public storage endpoint that misbehaves.
//   node canned-peer.js --status 403 [--body FILE]
// Prints "CANNED-PORT <port>" once it listens on a free loopback port; ends when its standard input
// closes.
'use strict';
const fs = require('fs');
const http = require('http');

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const status = Number(args.status || 200);
const body = args.body ? fs.readFileSync(args.body) : Buffer.alloc(0);

const server = http.createServer((request, response) => {
  request.resume();
  request.on('end', () => {
    response.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': body.length });
    response.end(body);
  });
});
server.listen(0, '127.0.0.1', () => process.stdout.write(`CANNED-PORT ${server.address().port}\n`));
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
