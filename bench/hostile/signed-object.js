// SPDX-License-Identifier: MIT
// One request to the local storage, signed with signature version 2 (the storage peer checks no
// other). The key pair comes from the environment, never the command line.
//   VELMORA_STORAGE_ACCESS_KEY_ID=ID VELMORA_STORAGE_SECRET=SECRET node signed-object.js METHOD URL [IN_FILE] [OUT_FILE]
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');

const [method, address, inFile, outFile] = process.argv.slice(2);
const id = process.env.VELMORA_STORAGE_ACCESS_KEY_ID;
const secret = process.env.VELMORA_STORAGE_SECRET;
if (!method || !address || !id || !secret) {
  process.stderr.write('signed-object: METHOD URL and the key pair in the environment are needed\n');
  process.exit(2);
}
const url = new URL(address);
const body = inFile ? fs.readFileSync(inFile) : Buffer.alloc(0);
const type = inFile ? 'application/octet-stream' : '';
const md5 = inFile ? crypto.createHash('md5').update(body).digest('base64') : '';
// The date travels as x-amz-date, signed among the amz headers, as the app's client sends it.
const date = new Date().toUTCString();
const signature = crypto.createHmac('sha1', secret)
  .update([method, md5, type, '', `x-amz-date:${date}`, url.pathname].join('\n')).digest('base64');
const headers = { 'x-amz-date': date, Authorization: `AWS ${id}:${signature}`, 'Content-Length': body.length };
if (inFile) Object.assign(headers, { 'Content-Type': type, 'Content-MD5': md5 });
const request = http.request(url, { method, headers }, response => {
  const pieces = [];
  response.on('data', piece => pieces.push(piece));
  response.on('end', () => {
    if (response.statusCode >= 300) {
      process.stderr.write(`signed-object: ${method} ${url.pathname}: ${response.statusCode} ${Buffer.concat(pieces)}\n`);
      process.exit(1);
    }
    if (outFile) fs.writeFileSync(outFile, Buffer.concat(pieces));
  });
});
request.on('error', err => {
  process.stderr.write(`signed-object: ${err.message}\n`);
  process.exit(1);
});
request.end(body);
